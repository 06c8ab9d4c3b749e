// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowCommandLine.h"

#include "Version.h"

#include <string_view>

namespace {

// Sorts the window program's arguments into folders to show or a finished answer with an exit code
// and its text. Help and version end the reading at once; unknown options are gathered and
// reported together once every argument has been read.
constexpr std::string_view Usage =
    "Użycie: zestawnik [OPCJA...] [KATALOG]\n"
    "Okno Zestawnika: lista uczestników zawodów z logów Cabrillo i EDI w jednym katalogu.\n"
    "Podany KATALOG od razu pojawia się w polu „Katalog źródłowy”.\n"
    "\n"
    "Opcje:\n"
    "  -h,--help  pokaż tę pomoc i zakończ\n"
    "  --version  pokaż wersję i zakończ\n"
    "  --         koniec opcji: po nim nazwa katalogu może zaczynać się od \"-\"\n"
    "\n"
    "Listę bez okna zrobi zestawnik-cli (więcej: zestawnik-cli --help).\n"
    "Kod wyjścia: 0 - okno zamknięte, 1 - brak dostępu do ekranu, 2 - błędne wywołanie.\n";

} // namespace

TWindowCommandLine ReadWindowCommandLine(const std::vector<std::string>& arguments) {
    TWindowCommandLine read;
    std::string unknown;
    bool options = true;
    // Element 0 is the program's own name, so an empty list or a lone name skips the loop.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An empty argument and a lone "-" count as folders. After "--" everything does, so "--
        // -logs" gives the folder "-logs".
        if (!options || argument == "-" || !argument.starts_with('-')) {
            read.Folders.push_back(argument);
        } else if (argument == "--") {
            options = false;
        } else if (argument == "-h" || argument == "--help") {
            // Drops whatever was read before it: "-x --help" answers with the help and code 0.
            return {TCommandLineAnswer{0, std::string(Usage), ""}, {}};
        } else if (argument == "--version") {
            return {TCommandLineAnswer{
                        0, std::string("zestawnik (Zestawnik) ") + ProgramVersion + "\n", ""},
                    {}};
        } else {
            unknown += (unknown.empty() ? "" : " ") + argument;
        }
    }
    if (!unknown.empty()) {
        read.Answer = {2, "",
                       "zestawnik: nieznana opcja: " + unknown +
                           " (nazwę katalogu zaczynającą się od \"-\" podaj po \"--\", które "
                           "kończy opcje)\nWięcej: zestawnik --help\n"};
        // A wrong call carries its answer alone, without the folders read beside the unknown
        // option.
        read.Folders.clear();
    }
    return read;
}

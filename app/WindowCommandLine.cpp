// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowCommandLine.h"

#include "Version.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Reads the arguments in two passes over plain strings. WithoutToolkitOptions drops the toolkit's
// options along with their values, and ReadWindowCommandLine sorts the rest into folder names or
// an answer to print. Without the first pass an argument such as "-platform" would be reported as
// unknown and its value taken for a folder. Both passes treat the first argument as the program's
// name and stop looking for options at "--", which the first pass leaves in its result for the
// second to find.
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

// Qt's documented options of QGuiApplication and QApplication: those that take the next argument
// as their value (or one after "="), and those that take none.
constexpr std::array<std::string_view, 12> ToolkitOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet"};
constexpr std::array<std::string_view, 7> ToolkitFlags = {
    "reverse", "widgetcount", "nograb", "dograb", "sync", "testability", "qmljsdebugger"};

template <std::size_t Size>
bool OneOf(std::string_view name, const std::array<std::string_view, Size>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& arguments) {
    std::vector<std::string> left;
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Once off it stays off, so after "--" even "-style" is kept as an ordinary argument.
        options = options && argument != "--";
        if (i == 0 || !options || !argument.starts_with('-')) {
            left.push_back(argument);
            continue;
        }
        std::string_view name(argument);
        // "--style=fusion" and "-style=fusion" both come down to "style", first without the
        // dashes, then without the value.
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        if (equals != std::string_view::npos) {
            name = name.substr(0, equals);
        }
        if (OneOf(name, ToolkitOptionsWithValue)) {
            // Its value is the next argument unless it came after "=".
            if (equals == std::string_view::npos) {
                // For "-style fusion /logs" this steps onto "fusion" and the loop moves on to
                // "/logs". The value is not looked at, so a "--" in its place is dropped and does
                // not end the options. When no value follows, the loop simply ends.
                ++i;
            }
        } else if (!OneOf(name, ToolkitFlags)) {
            left.push_back(argument);
        }
    }
    return left;
}

TWindowCommandLine ReadWindowCommandLine(const std::vector<std::string>& arguments) {
    TWindowCommandLine read;
    std::string unknown;
    bool options = true;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" counts as a folder name, not as an option.
        if (!options || argument == "-" || !argument.starts_with('-')) {
            read.Folders.push_back(argument);
        } else if (argument == "--") {
            options = false;
        } else if (argument == "-h" || argument == "--help") {
            // Returns at once, so help wins over unknown options and folders met earlier: "--bogus
            // --help" ends with status 0.
            return {TCommandLineAnswer{0, std::string(Usage), ""}, {}};
        } else if (argument == "--version") {
            return {TCommandLineAnswer{
                        0, std::string("zestawnik (Zestawnik) ") + ProgramVersion + "\n", ""},
                    {}};
        } else {
            // Gathered rather than reported one by one: "-x /logs -y" names "-x -y" in a single
            // message.
            unknown += (unknown.empty() ? "" : " ") + argument;
        }
    }
    if (!unknown.empty()) {
        read.Answer = {2, "",
                       "zestawnik: nieznana opcja: " + unknown +
                           " (nazwę katalogu zaczynającą się od \"-\" podaj po \"--\", które "
                           "kończy opcje)\nWięcej: zestawnik --help\n"};
        // An answer replaces the window, so no folder goes with it.
        read.Folders.clear();
    }
    return read;
}

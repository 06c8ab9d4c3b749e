// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLineOptions.h"

#include "CheckOptions.h"
#include "FolderCheck.h"
#include "InstalledFiles.h"
#include "ReportMailing.h"
#include "RunList.h"
#include "ServerAddress.h"
#include "Utf8Path.h"
#include "Version.h"

#include <filesystem>
#include <system_error>

namespace {

// KATALOG has to be a folder. A name that does not exist or is no folder is bad usage; a folder
// that cannot be reached (no right to search a folder on the way, a link loop, a path too long)
// is left to the run, which fails naming the system's reason.
std::string FolderCheck(const std::string& folder) {
    // As in the other checks here, the returned text is the refusal CLI11 shows, and an empty
    // string accepts the value.
    switch (CheckFolder(PathFromUtf8(folder)).State) {
    case TFolderState::Missing:
        return folder + " nie istnieje";
    case TFolderState::NotAFolder:
        return folder + " nie jest katalogiem";
    case TFolderState::Folder:
    case TFolderState::Unreachable:
        break;
    }
    return "";
}

// PLIK has to be named, and be no folder (not even through a link). Anything else is the run's:
// a link is followed, a device or a pipe is written straight into.
std::string OutputCheck(const std::string& output) {
    // Needs its own test, since an empty path is no folder and would pass the one below.
    if (output.empty()) {
        return "pusta nazwa PLIKU w -o";
    }
    const std::filesystem::path path = PathFromUtf8(output);
    std::error_code ignored;
    // The overload with an error code does not throw. It gives false for a file that does not
    // exist yet or cannot be examined, so such names are accepted here, and so is "-" for standard
    // output.
    if (std::filesystem::is_directory(path, ignored)) {
        return output + " jest katalogiem";
    }
    return "";
}

// An empty value has its own message, because the general one ends by quoting the value and would
// quote nothing.
std::string JobsCheck(const std::string& jobs) {
    if (jobs.empty()) {
        return "nie podano liczby wątków w -j (--jobs)";
    }
    // JobsValue gives 0 for anything but one or two digits, so the lower bound refuses "abc", "-1"
    // and "100" as well as "0". "64" and "08" pass, "65" does not.
    const std::size_t value = JobsValue(jobs);
    return value >= 1 && value <= 64 ? ""
                                     : "liczba wątków -j (--jobs) musi być od 1 do 64: " + jobs;
}

// Tests whether there is a value, not what it is: "0" is accepted, and by the option's help makes
// each repeat count.
std::string RepeatCheck(const std::string& minutes) {
    return MinutesValue(minutes) ? "" : "--repeat wymaga liczby minut od 0 do 999999: " + minutes;
}

std::string WindowCheck(const std::string& minutes) {
    const std::optional<int> value = MinutesValue(minutes);
    // The presence of a value is tested first, since an empty optional must not be dereferenced.
    // "0" and "60" pass; "61" and "3.5" are refused.
    return value && *value <= 60 ? "" : "--window musi być od 0 do 60 minut: " + minutes;
}

// Sees one moment at a time: --period takes two values and CLI11 calls the check for each, so the
// message quotes just the wrong one.
std::string MomentCheck(const std::string& moment) {
    return MinuteOfMoment(moment) ? ""
                                  : "zły czas w --period (RRRR-MM-DDTGG:MM, UTC, lata od 0001 do " +
                                        std::to_string(LastMomentYear) + "): " + moment;
}

// Refused here, before the logs are read and long before any connection.
std::string SmtpCheck(const std::string& url) {
    // The address that comes back is not used; the call is made for its exception, whose text
    // becomes the usage error. Exceptions of other types pass through.
    try {
        CheckedServerAddress(url);
    } catch (const TSendError& refused) {
        return refused.what();
    }
    return "";
}

// Compares with zero inclusive, because 0 is a valid rate (no limit) and -1 is what RateValue
// gives for bad text.
std::string RateCheck(const std::string& rate) {
    return RateValue(rate) >= 0 ? ""
                                : "--rate wymaga liczby wiadomości na minutę od 0 do 9999: " + rate;
}

// The formatter is a shared pointer to the one the app uses, so the changes take effect without
// setting it back.
void UsePolishLabels(CLI::App& app) {
    auto formatter = app.get_formatter();
    formatter->label("Usage", "Użycie");
    formatter->label("OPTIONS", "OPCJA...");
    formatter->label("Positionals", "Argumenty");
    formatter->label("REQUIRED", "(wymagany)");
    formatter->label("Excludes", "Wyklucza");
    formatter->label("Needs", "Wymaga");
    // Room for the longest option with its value ("-o,--output PLIK") and a gap, less than CLI11's
    // 30 so that the help stays narrow.
    formatter->column_width(26);
}

} // namespace

// 0 stands for a bad value, which works because no valid number of jobs is 0. The digits are
// checked first, as std::stoul alone would take " 7", "+7" and "7x"; with at most two of them it
// can neither throw nor overflow.
std::size_t JobsValue(const std::string& jobs) {
    const bool digits = !jobs.empty() && jobs.size() <= 2 &&
                        jobs.find_first_not_of("0123456789") == std::string::npos;
    return digits ? std::stoul(jobs) : 0;
}

// Bad text gives -1 and not 0 as in JobsValue, since 0 is a rate of its own. Four digits at most
// keep the value within 9999.
int RateValue(const std::string& rate) {
    const bool digits = !rate.empty() && rate.size() <= 4 &&
                        rate.find_first_not_of("0123456789") == std::string::npos;
    return digits ? std::stoi(rate) : -1;
}

// An optional, because 0 is a valid number of minutes and cannot mark an error. Six digits at
// most, so the largest value, 999999, fits in an int; an empty text, "-5" and "1.5" give no value.
std::optional<int> MinutesValue(const std::string& minutes) {
    const bool digits = !minutes.empty() && minutes.size() <= 6 &&
                        minutes.find_first_not_of("0123456789") == std::string::npos;
    return digits ? std::optional<int>(std::stoi(minutes)) : std::nullopt;
}

// Only declares the options; choices is filled later, when the app parses. The app keeps
// references to its fields, so choices has to stay alive and in place until then. Numbers are kept
// as text, checked while parsing and converted by the functions above.
void AddOptions(CLI::App& app, TCommandLineChoices& choices) {
    // Set explicitly, or CLI11 would show the name the program was started by.
    app.name(Program);
    app.description(
        "Zestawnik: lista uczestników zawodów z logów Cabrillo i EDI w jednym katalogu.\n"
        "Czyta każdy plik, którego nazwa zawiera \".log\" lub \".cbr\" albo kończy się\n"
        "na \".edi\", i zapisuje listę w pliku \"zestawnik <data>.txt\" w tym samym\n"
        "katalogu. Log EDI (REG1TEST) to plik \".edi\" albo plik zaczynający się\n"
        "od wiersza [REG1TEST;1]; pozostałe są czytane jako Cabrillo.");
    UsePolishLabels(app);
    // CLI11 on Windows would take "/name" for an option; it is a folder there too.
    app.allow_windows_style_options(false);
    // CLI11 copies these defaults into an option when it is created, so this has to come before
    // the options below, help and version included. With the override disabled, a flag given a
    // value, as in "--qso=false", is refused.
    app.option_defaults()->group("Opcje")->disable_flag_override();
    app.set_help_flag("-h,--help", "pokaż tę pomoc i zakończ");
    app.set_version_flag("--version", std::string(Program) + " (Zestawnik) " + ProgramVersion,
                         "pokaż wersję i zakończ");

    // Has to be set before the text of --jobs is put together below, which quotes it. It replaces
    // whatever the field held.
    choices.Jobs = std::to_string(DefaultReadingJobs());

    app.add_flag("--no-category", choices.NoCategory, "bez kolumny kategorii");
    app.add_flag("--whole-category", choices.WholeCategory,
                 "kategoria w całości zamiast pierwszej litery");
    app.add_flag("--qso", choices.Options.QsoCount, "kolumna liczby QSO");
    app.add_flag("--points", choices.Options.Points,
                 "kolumna punktów (CLAIMED-SCORE, w EDI CToSc)");
    app.add_flag("--email", choices.Options.Email, "kolumna adresu e-mail");
    app.add_flag("--operators", choices.Options.Operators, "kolumna operatorów");
    app.add_flag("--name", choices.Options.Name, "kolumna nazwiska i imienia");
    app.add_flag("--address", choices.Options.Address,
                 "adres jako całość, linie rozdzielone spacją");
    app.add_flag("--address-columns", choices.AddressColumns,
                 "adres w wyrównanych kolumnach (zawiera --address)");
    app.add_flag("--cabrillo3", choices.Options.Cabrillo3, "czytaj też nagłówki Cabrillo 3");
    app.add_flag("--utf8", choices.Options.Utf8,
                 "lista w UTF-8: każdy log w swoim kodowaniu,\n"
                 "szerokości kolumn liczone na ekranie");
#ifdef ZESTAWNIK_WORKBOOK
    // In a build without the workbook the option does not exist, so CLI11 refuses --xlsx as
    // unknown, and the note at the end of the help says why.
    app.add_flag("--xlsx", choices.Workbook,
                 "zapisz też arkusz XLSX: nazwa listy z \".xlsx\"\n"
                 "(przy -o - w KATALOGU \"zestawnik <data>.xlsx\")");
    // Defined in both branches because the footer appends it either way.
    constexpr const char* WorkbookNote = "";
#else
    constexpr const char* WorkbookNote =
        "\nTa wersja nie zapisuje arkuszy XLSX (brak --xlsx): zbudowano ją bez libxlsxwriter.";
#endif
    // The pointer is kept for needs() below: CLI11 then refuses an option that makes sense only
    // with --check when --check is not given.
    CLI::Option* checkFlag =
        app.add_flag("--check", choices.Check,
                     "sprawdź też każde QSO z logiem korespondenta: obok listy\n"
                     "\"... kontrola.txt\" i katalog raportów \"... raporty\"");
    app.add_option("--repeat", choices.Repeat,
                   "ta sama stacja liczy się znowu po MIN minutach (0: każde\n"
                   "powtórzenie); bez tej opcji wg pliku zasad, inaczej raz\n"
                   "na pasmo i emisję (z --check)")
        ->option_text("MIN")
        ->check(RepeatCheck, "", "")
        ->needs(checkFlag);
    // The default is left to the run, since by the help it depends on the rules file; no number is
    // stored here.
    app.add_option("--window", choices.Window,
                   "o ile minut mogą się różnić czasy QSO w obu logach\n"
                   "(0-60; domyślnie wg pliku zasad, inaczej 3; z --check)")
        ->option_text("MIN")
        ->check(WindowCheck, "", "")
        ->needs(checkFlag);
    // The option's text in place of CLI11's own, which would list what it needs: each says so.
    app.add_flag("--any-mode", choices.AnyMode, "nie porównuj rodzaju emisji (z --check)")
        ->option_text(" ")
        ->needs(checkFlag);
    // Exactly two values, the start and the end; a single moment is refused by CLI11 itself.
    app.add_option("--period", choices.Period,
                   "czas zawodów w UTC, obie minuty włącznie:\n"
                   "RRRR-MM-DDTGG:MM RRRR-MM-DDTGG:MM; bez tej opcji wg pliku\n"
                   "zasad, gdy go podaje (z --check)")
        ->option_text("OD DO")
        ->expected(2)
        ->check(MomentCheck, "", "")
        ->needs(checkFlag);
    // Has no file check, because the value may be an identifier such as SP-DX rather than a file.
    // It does not need --check either: results and the check can be asked for separately.
    app.add_option("--rules", choices.Rules,
                   "policz wyniki wg PLIKU zasad albo zasad o tym IDENTYFIKATORZE\n"
                   "(np. SP-DX) i zapisz \"zestawnik <data> wyniki.txt\" oraz stronę\n"
                   "\"zestawnik <data> wyniki.html\"; bez tej opcji wg pliku .yaml\n"
                   "z KATALOGU, gdy tam jest")
        ->type_name("PLIK|ID");
    app.add_option("--rules-examples", choices.RulesExamples,
                   "sprawdź przykłady (examples:) PLIKU zasad i wypisz niezgodne")
        ->type_name("PLIK");
    // The path of the installed table is worked out when the options are declared, so the help
    // names the actual place on this system.
    app.add_option("--cty", choices.CountryFile,
                   "tabela krajów z PLIKU zamiast " + PathToUtf8(InstalledCountryFile()))
        ->type_name("PLIK");
    // The mail options below need this flag and it needs --check, so each of them requires both.
    // That a sender and either --smtp or --dry-run are required too is stated only in the help:
    // needs() cannot express the choice between two options.
    CLI::Option* sendFlag =
        app.add_flag("--send-reports", choices.SendReports,
                     "po kontroli wyślij każdemu uczestnikowi z adresem e-mail\n"
                     "jego raport (z --check; wymaga --sender i --smtp albo\n"
                     "--dry-run); wysłane zapisuje w \"zestawnik wysłane.txt\"")
            ->option_text(" ")
            ->needs(checkFlag);
    app.add_option("--smtp", choices.Smtp,
                   "serwer poczty: smtps://serwer:465 albo smtp://serwer:587\n"
                   "(wymagany STARTTLS; bez szyfrowania tylko do localhost)")
        ->type_name("URL")
        ->check(SmtpCheck, "", "")
        ->needs(sendFlag);
    // There is no option for the password: command-line arguments can be seen in process listings
    // and stay in the shell's history.
    app.add_option("--smtp-user", choices.SmtpUser,
                   "użytkownik serwera poczty; hasło ze zmiennej\n"
                   "ZESTAWNIK_SMTP_PASSWORD, inaczej wpisywane w terminalu")
        ->type_name("NAZWA")
        ->needs(sendFlag);
    app.add_option("--smtp-ca", choices.SmtpCa,
                   "ufaj też urzędowi certyfikacji z PLIKU PEM (serwer klubu)")
        ->type_name("PLIK")
        ->needs(sendFlag);
    app.add_option("--sender", choices.Sender,
                   "adres organizatora: nadawca (From) i adres odpowiedzi")
        ->type_name("ADRES")
        ->needs(sendFlag);
    app.add_flag("--resend", choices.Resend,
                 "wyślij też raporty zmienione od wysłania i te, których\n"
                 "wysyłanie przerwano (mogły dojść)")
        ->option_text(" ")
        ->needs(sendFlag);
    app.add_flag("--dry-run", choices.DryRun,
                 "zamiast wysyłać zapisz wiadomości jako pliki .eml\n"
                 "w katalogu \"do wysłania\" obok listy")
        ->option_text(" ")
        ->needs(sendFlag);
    // The 30 is only help text here; nothing is stored in choices.Rate, so the number has to be
    // kept equal to the default used where the rate is read.
    app.add_option("--rate", choices.Rate,
                   "najwyżej N wiadomości na minutę (domyślnie 30; 0: bez\n"
                   "ograniczenia)")
        ->type_name("N")
        ->check(RateCheck, "", "")
        ->needs(sendFlag);
    // Its own group replaces the default one set above, which would list the folder among the
    // options.
    app.add_option("KATALOG", choices.Folder, "katalog z logami; tam trafia też lista")
        ->group("Argumenty")
        ->type_name("")
        ->required()
        ->check(FolderCheck, "", "");
    app.add_option("-o,--output", choices.Output,
                   "zapisz listę do PLIKU zamiast \"zestawnik <data>.txt\" w KATALOGU;\n"
                   "\"-\" wypisuje ją na standardowe wyjście")
        ->type_name("PLIK")
        ->check(OutputCheck, "", "");
    // The text is joined now, before parsing, so the help shows the default for this machine and
    // not a value the user gave.
    app.add_option("-j,--jobs", choices.Jobs,
                   "czytaj N logów naraz (1-64; domyślnie " + choices.Jobs +
                       ": liczba rdzeni,\nnajwyżej 8); 1 czyta je po kolei")
        ->type_name("N")
        ->check(JobsCheck, "", "");
    // The exit codes are promised to scripts here, so they have to change together with what the
    // program returns. The literal is wrapped in std::string because two character pointers cannot
    // be added.
    app.footer(
        std::string("Bez opcji lista zawiera znak i pierwszą literę kategorii.\n"
                    "Kod wyjścia: 0 - lista zapisana, 1 - błąd odczytu lub zapisu, 2 - błędne "
                    "wywołanie,\n3 - nie wysłano któregoś raportu (--send-reports).") +
        WorkbookNote);
}

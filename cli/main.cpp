// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckOptions.h"
#include "CliProgress.h"
#include "CompletionReport.h"
#include "Console.h"
#include "ControlEscapes.h"
#include "CountryFile.h"
#include "CountryLookup.h"
#include "ErrorText.h"
#include "FolderCheck.h"
#include "Joined.h"
#include "ListFileName.h"
#include "RulesChoice.h"
#include "RulesExamples.h"
#include "RulesFile.h"
#include "RunList.h"
#include "Utf8Path.h"
#include "Version.h"

#ifdef ZESTAWNIK_WORKBOOK
#include "WorkbookBeside.h"
#include "XlsxWorkbook.h"
#endif

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr const char* Program = "zestawnik-cli";

int UsageError(const std::string& reason) {
    WriteText(stderr, std::string(Program) + ": " + EscapeControls(reason) +
                          "\nWięcej: " + Program + " --help\n");
    return 2;
}

// CLI11's own answer (the help, the version), written as every other text of the program is.
int Exit(const CLI::App& app, const CLI::Error& error) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = app.exit(error, out, err);
    WriteText(stdout, out.str());
    WriteText(stderr, err.str());
    return status;
}

constexpr const char* NoFolder = "nie podano KATALOGU z logami";

// What CLI11 left over, without the "--" that ends the options, which it keeps among them.
struct TLeftovers {
    std::vector<std::string> BeforeMark;
    std::vector<std::string> AfterMark;

    bool Empty() const { return BeforeMark.empty() && AfterMark.empty(); }
};

TLeftovers Leftovers(const CLI::App& app, const std::vector<std::string>& arguments) {
    TLeftovers leftovers;
    bool afterMark = false;
    const bool marked = std::ranges::find(arguments, "--") != arguments.end();
    for (const std::string& arg : app.remaining()) {
        if (marked && !afterMark && arg == "--") {
            afterMark = true;
        } else {
            (afterMark ? leftovers.AfterMark : leftovers.BeforeMark).push_back(arg);
        }
    }
    return leftovers;
}

std::string UnknownArguments(const TLeftovers& leftovers) {
    std::vector<std::string> words = leftovers.BeforeMark;
    words.insert(words.end(), leftovers.AfterMark.begin(), leftovers.AfterMark.end());
    std::string text = "nieznana opcja lub zbędny argument: " + Joined(words, " ");
    // A folder whose name starts with '-' reads as an option; after "--" it no longer does.
    if (std::ranges::any_of(leftovers.BeforeMark,
                            [](const std::string& arg) { return arg.starts_with('-'); })) {
        text += " (nazwę zaczynającą się od \"-\" podaj po \"--\", które kończy opcje)";
    }
    return text;
}

// CLI11 reads "--output=" as "--output" and takes the next argument for its value: the value
// given after '=' is empty, and is passed on as such.
std::vector<std::string> WithEmptyValuesKept(const std::vector<std::string>& arguments) {
    std::vector<std::string> kept;
    for (const std::string& arg : arguments) {
        if (std::ranges::find(kept, "--") == kept.end() &&
            (arg == "--output=" || arg == "--jobs=" || arg == "--repeat=" || arg == "--window=")) {
            kept.push_back(arg.substr(0, arg.size() - 1));
            kept.emplace_back();
        } else {
            kept.push_back(arg);
        }
    }
    return kept;
}

// KATALOG has to be a folder. A name that does not exist or is no folder is bad usage; a folder
// that cannot be reached (no right to search a folder on the way, a link loop, a path too long)
// is left to the run, which fails naming the system's reason.
std::string FolderCheck(const std::string& folder) {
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
    if (output.empty()) {
        return "pusta nazwa PLIKU w -o";
    }
    const std::filesystem::path path = PathFromUtf8(output);
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        return output + " jest katalogiem";
    }
    return "";
}

// N is a whole number of logs to read at once, from 1 to 64, in decimal ("08" is 8).
std::size_t JobsValue(const std::string& jobs) {
    const bool digits = !jobs.empty() && jobs.size() <= 2 &&
                        jobs.find_first_not_of("0123456789") == std::string::npos;
    return digits ? std::stoul(jobs) : 0;
}

std::string JobsCheck(const std::string& jobs) {
    if (jobs.empty()) {
        return "nie podano liczby wątków w -j (--jobs)";
    }
    const std::size_t value = JobsValue(jobs);
    return value >= 1 && value <= 64 ? ""
                                     : "liczba wątków -j (--jobs) musi być od 1 do 64: " + jobs;
}

// A count of minutes in decimal, up to six digits ("03" is 3); empty when the text is none.
std::optional<int> MinutesValue(const std::string& minutes) {
    const bool digits = !minutes.empty() && minutes.size() <= 6 &&
                        minutes.find_first_not_of("0123456789") == std::string::npos;
    return digits ? std::optional<int>(std::stoi(minutes)) : std::nullopt;
}

std::string RepeatCheck(const std::string& minutes) {
    return MinutesValue(minutes) ? "" : "--repeat wymaga liczby minut od 0 do 999999: " + minutes;
}

std::string WindowCheck(const std::string& minutes) {
    const std::optional<int> value = MinutesValue(minutes);
    return value && *value <= 60 ? "" : "--window musi być od 0 do 60 minut: " + minutes;
}

std::string MomentCheck(const std::string& moment) {
    return MinuteOfMoment(moment) ? ""
                                  : "zły czas w --period (RRRR-MM-DDTGG:MM, UTC, lata od 0001 do " +
                                        std::to_string(LastMomentYear) + "): " + moment;
}

// The option that takes values and was given more than once, as the help names it; empty when
// none was.
std::string RepeatedOption(const CLI::App& app) {
    const std::pair<const char*, const char*> options[] = {{"--output", "-o (--output)"},
                                                           {"--jobs", "-j (--jobs)"},
                                                           {"--repeat", "--repeat"},
                                                           {"--window", "--window"},
                                                           {"--period", "--period"}};
    for (const auto& [name, shown] : options) {
        const CLI::Option* option = app.get_option(name);
        if (option->count() > static_cast<std::size_t>(option->get_items_expected_max())) {
            return shown;
        }
    }
    return "";
}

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

// Where --rules finds a rules file by its identifier: the installed ones, then the source tree's.
std::vector<std::filesystem::path> RulesFolders() {
    return {PathFromUtf8(ZESTAWNIK_INSTALLED_RULES), PathFromUtf8(ZESTAWNIK_SOURCE_RULES)};
}

// The value of an option given as "--name VALUE" or "--name=VALUE"; empty when it is not given.
std::optional<std::string> OptionValue(const std::vector<std::string>& arguments,
                                       std::string_view name) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == name && i + 1 < arguments.size()) {
            return arguments[i + 1];
        }
        if (arguments[i].starts_with(std::string(name) + "=")) {
            return arguments[i].substr(name.size() + 1);
        }
    }
    return std::nullopt;
}

// --rules-examples: prints each example of the file that the rules score otherwise, and what
// differs; 0 when every one agrees.
int RunRulesExamples(const std::string& file, const std::optional<std::string>& countryFile) {
    const TContestRules rules = ReadRulesFile(PathFromUtf8(file));
    const TCountryLookup lookup(ReadCountryTable(
        countryFile ? PathFromUtf8(*countryFile) : std::filesystem::path(DebianCountryFile)));
    const std::vector<TExampleFailure> failures = CheckRulesExamples(rules, lookup);
    for (const TExampleFailure& failure : failures) {
        WriteText(stdout, ExampleFailureText(rules, failure) + "\n");
    }
    WriteText(stdout, failures.empty()
                          ? "Przykłady zasad " + rules.FileName + " (" +
                                std::to_string(rules.Examples.size()) + ") zgodne z zasadami.\n"
                          : "Niezgodności w przykładach zasad " + rules.FileName + ": " +
                                std::to_string(failures.size()) + ".\n");
    return failures.empty() ? 0 : 1;
}

int RunCommandLine(const std::vector<std::string>& arguments) {
    // The examples of a rules file are checked without a folder of logs.
    if (const std::optional<std::string> examples = OptionValue(arguments, "--rules-examples")) {
        return RunRulesExamples(*examples, OptionValue(arguments, "--cty"));
    }
    CLI::App app("Zestawnik: lista uczestników zawodów z logów Cabrillo i EDI w jednym katalogu.\n"
                 "Czyta każdy plik, którego nazwa zawiera \".log\" lub \".cbr\" albo kończy się\n"
                 "na \".edi\", i zapisuje listę w pliku \"zestawnik <data>.txt\" w tym samym\n"
                 "katalogu. Log EDI (REG1TEST) to plik \".edi\" albo plik zaczynający się\n"
                 "od wiersza [REG1TEST;1]; pozostałe są czytane jako Cabrillo.",
                 Program);
    UsePolishLabels(app);
    // CLI11 on Windows would take "/name" for an option; it is a folder there too.
    app.allow_windows_style_options(false);
    app.option_defaults()->group("Opcje")->disable_flag_override();
    app.set_help_flag("-h,--help", "pokaż tę pomoc i zakończ");
    app.set_version_flag("--version", std::string(Program) + " (Zestawnik) " + ProgramVersion,
                         "pokaż wersję i zakończ");

    TListOptions options;
    bool noCategory = false;
    bool wholeCategory = false;
    bool addressColumns = false;
    std::string folder;
    std::string output;
    // Taken as text: CLI11 would read a leading 0 as octal and refuse "08".
    std::string jobs = std::to_string(DefaultReadingJobs());
    app.add_flag("--no-category", noCategory, "bez kolumny kategorii");
    app.add_flag("--whole-category", wholeCategory, "kategoria w całości zamiast pierwszej litery");
    app.add_flag("--qso", options.QsoCount, "kolumna liczby QSO");
    app.add_flag("--points", options.Points, "kolumna punktów (CLAIMED-SCORE, w EDI CToSc)");
    app.add_flag("--email", options.Email, "kolumna adresu e-mail");
    app.add_flag("--operators", options.Operators, "kolumna operatorów");
    app.add_flag("--name", options.Name, "kolumna nazwiska i imienia");
    app.add_flag("--address", options.Address, "adres jako całość, linie rozdzielone spacją");
    app.add_flag("--address-columns", addressColumns,
                 "adres w wyrównanych kolumnach (zawiera --address)");
    app.add_flag("--cabrillo3", options.Cabrillo3, "czytaj też nagłówki Cabrillo 3");
    app.add_flag("--utf8", options.Utf8,
                 "lista w UTF-8: każdy log w swoim kodowaniu,\n"
                 "szerokości kolumn liczone na ekranie");
#ifdef ZESTAWNIK_WORKBOOK
    bool workbook = false;
    app.add_flag("--xlsx", workbook,
                 "zapisz też arkusz XLSX: nazwa listy z \".xlsx\"\n"
                 "(przy -o - w KATALOGU \"zestawnik <data>.xlsx\")");
    constexpr const char* WorkbookNote = "";
#else
    constexpr const char* WorkbookNote =
        "\nTa wersja nie zapisuje arkuszy XLSX (brak --xlsx): zbudowano ją bez libxlsxwriter.";
#endif
    bool check = false;
    std::string repeat;
    std::string window = "3";
    bool anyMode = false;
    std::vector<std::string> period;
    CLI::Option* checkFlag =
        app.add_flag("--check", check,
                     "sprawdź też każde QSO z logiem korespondenta: obok listy\n"
                     "\"... kontrola.txt\" i katalog raportów \"... raporty\"");
    app.add_option("--repeat", repeat,
                   "ta sama stacja liczy się znowu po MIN minutach (0: każde\n"
                   "powtórzenie); bez tej opcji raz na pasmo i emisję (z --check)")
        ->option_text("MIN")
        ->check(RepeatCheck, "", "")
        ->needs(checkFlag);
    app.add_option("--window", window,
                   "o ile minut mogą się różnić czasy QSO w obu logach\n"
                   "(0-60; domyślnie 3; z --check)")
        ->option_text("MIN")
        ->check(WindowCheck, "", "")
        ->needs(checkFlag);
    // The option's text in place of CLI11's own, which would list what it needs: each says so.
    app.add_flag("--any-mode", anyMode, "nie porównuj rodzaju emisji (z --check)")
        ->option_text(" ")
        ->needs(checkFlag);
    app.add_option("--period", period,
                   "czas zawodów w UTC, obie minuty włącznie:\n"
                   "RRRR-MM-DDTGG:MM RRRR-MM-DDTGG:MM (z --check)")
        ->option_text("OD DO")
        ->expected(2)
        ->check(MomentCheck, "", "")
        ->needs(checkFlag);
    std::string rules;
    std::string countryFile;
    std::string rulesExamples;
    app.add_option("--rules", rules,
                   "policz wyniki wg PLIKU zasad albo zasad o tym IDENTYFIKATORZE\n"
                   "(np. SP-DX) i zapisz \"zestawnik <data> wyniki.txt\"; bez tej\n"
                   "opcji wg pliku .yaml z KATALOGU, gdy tam jest")
        ->type_name("PLIK|ID");
    app.add_option("--rules-examples", rulesExamples,
                   "sprawdź przykłady (examples:) PLIKU zasad i wypisz niezgodne")
        ->type_name("PLIK");
    app.add_option("--cty", countryFile,
                   "tabela krajów z PLIKU zamiast " + std::string(DebianCountryFile))
        ->type_name("PLIK");
    app.add_option("KATALOG", folder, "katalog z logami; tam trafia też lista")
        ->group("Argumenty")
        ->type_name("")
        ->required()
        ->check(FolderCheck, "", "");
    app.add_option("-o,--output", output,
                   "zapisz listę do PLIKU zamiast \"zestawnik <data>.txt\" w KATALOGU;\n"
                   "\"-\" wypisuje ją na standardowe wyjście")
        ->type_name("PLIK")
        ->check(OutputCheck, "", "");
    app.add_option("-j,--jobs", jobs,
                   "czytaj N logów naraz (1-64; domyślnie " + jobs +
                       ": liczba rdzeni,\nnajwyżej 8); 1 czyta je po kolei")
        ->type_name("N")
        ->check(JobsCheck, "", "");
    app.footer(
        std::string("Bez opcji lista zawiera znak i pierwszą literę kategorii.\n"
                    "Kod wyjścia: 0 - lista zapisana, 1 - błąd odczytu lub zapisu, 2 - błędne "
                    "wywołanie.") +
        WorkbookNote);

    const std::vector<std::string> given = WithEmptyValuesKept(arguments);
    try {
        std::vector<const char*> argv;
        argv.reserve(given.size());
        for (const auto& argument : given) {
            argv.push_back(argument.c_str());
        }
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp& help) {
        return Exit(app, help);
    } catch (const CLI::CallForVersion& version) {
        return Exit(app, version);
    } catch (const CLI::RequiredError&) {
        // Arguments are checked before leftovers, so an unknown option would read as a missing
        // folder; the unknown option is the real mistake.
        const TLeftovers leftovers = Leftovers(app, given);
        return UsageError(leftovers.Empty() ? NoFolder : UnknownArguments(leftovers));
    } catch (const CLI::ExtrasError&) {
        return UsageError(UnknownArguments(Leftovers(app, given)));
    } catch (const CLI::ArgumentMismatch&) {
        if (const std::string repeated = RepeatedOption(app); !repeated.empty()) {
            return UsageError("opcja " + repeated + " podana więcej niż raz");
        }
        return UsageError("zła liczba wartości opcji: przełączniki nie przyjmują wartości, "
                          "-o (--output), -j (--jobs), --repeat i --window wymagają jednej, "
                          "a --period dwóch");
    } catch (const CLI::RequiresError& error) {
        // CLI11 says "--repeat requires --check".
        const std::string_view text = error.what();
        return UsageError(std::string(text.substr(0, text.find(' '))) + " działa tylko z --check");
    } catch (const CLI::ValidationError& error) {
        // CLI11 checks the values before it looks for --help, leftovers and a missing folder;
        // those still come first.
        if (app.get_help_ptr()->count() != 0) {
            return Exit(app, CLI::CallForHelp());
        }
        if (const TLeftovers leftovers = Leftovers(app, given); !leftovers.Empty()) {
            return UsageError(UnknownArguments(leftovers));
        }
        if (app.count("KATALOG") == 0) {
            return UsageError(NoFolder);
        }
        // CLI11 puts the option's name before the reason, which names what is wrong already.
        const std::string_view text = error.what();
        return UsageError(std::string(text.substr(text.find(": ") + 2)));
    } catch (const CLI::ParseError& error) {
        return UsageError(error.what());
    }

    options.Category = !noCategory;
    options.CategoryMode = wholeCategory ? cmWhole : cmFirstLetter;
    if (addressColumns) {
        options.Address = true;
        options.AddressAsWhole = false;
    }
    std::optional<TCheckOptions> checkOptions;
    if (check) {
        TCheckOptions checking;
        checking.RepeatMinutes = repeat.empty() ? std::nullopt : MinutesValue(repeat);
        checking.WindowMinutes = *MinutesValue(window);
        checking.AnyMode = anyMode;
        if (!period.empty()) {
            checking.Period =
                TCheckOptions::TPeriod{*MinuteOfMoment(period[0]), *MinuteOfMoment(period[1])};
            if (checking.Period->To < checking.Period->From) {
                return UsageError("koniec --period przed jego początkiem: " + Joined(period, " "));
            }
        }
        checkOptions = checking;
    }
    TListTarget target;
    if (output == "-") {
        target.StandardOutput = true;
    } else {
        target.File = PathFromUtf8(output);
    }
#ifdef ZESTAWNIK_WORKBOOK
    static const TXlsxWorkbook xlsx;
    if (workbook) {
        target.Workbook = &xlsx;
        const TWorkbookBeside beside = WorkbookBesideList(target);
        target.WorkbookFile = beside.File;
        // Checked here: it takes -o and --xlsx together, and the parser checks one at a time.
        if (beside.TakesTheListsPlace) {
            return UsageError("arkusz miałby nazwę listy: " + output);
        }
    }
#endif

    // Once the list is written, a standard error closed by its reader must not turn the run into
    // a failure; a list that standard output cannot take still fails, naming it.
    FailWritesToClosedPipes();
    const TRunRequest request{.Folder = PathFromUtf8(folder),
                              .Options = options,
                              .Target = target,
                              .ReadingJobs = JobsValue(jobs),
                              .DateText = TodayShortDate(),
                              .Check = checkOptions,
                              .RulesFile = rules.empty() ? std::filesystem::path()
                                                         : ChosenRulesFile(rules, RulesFolders()),
                              .CountryFile = PathFromUtf8(countryFile)};
    TRunResult result;
    {
        // Gone, with its line, before the completion or a failure's message.
        TCliProgress progress(stderr);
        result = RunList(request, progress);
    }
    PrintCompletion(stderr, result);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    UseUtf8Console();
    // A failed run, or whatever else escapes (no memory left, say), ends in its message and the
    // failure status.
    try {
        return RunCommandLine(CommandLineArguments(argc, argv));
    } catch (const std::exception& failure) {
        WriteText(stderr,
                  std::string(Program) + ": " + EscapeControls(FailureText(failure)) + "\n");
    } catch (...) {
        WriteText(stderr, std::string(Program) + ": nieznany błąd.\n");
    }
    return 1;
}

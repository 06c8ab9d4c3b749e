// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLineParsing.h"

#include "CommandLineOptions.h"
#include "Console.h"
#include "ControlEscapes.h"
#include "Joined.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <utility>

int UsageError(const std::string& reason) {
    WriteText(stderr, std::string(Program) + ": " + EscapeControls(reason) +
                          "\nWięcej: " + Program + " --help\n");
    return 2;
}

namespace {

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

} // namespace

std::optional<int> ParseArguments(CLI::App& app, const std::vector<std::string>& arguments) {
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

    return std::nullopt;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "CliProgress.h"
#include "CommandLineOptions.h"
#include "CommandLineParsing.h"
#include "CommandLineRequest.h"
#include "CompletionReport.h"
#include "Console.h"
#include "ControlEscapes.h"
#include "CountryFile.h"
#include "CountryLookup.h"
#include "ErrorText.h"
#include "InstalledFiles.h"
#include "ReportSending.h"
#include "RulesExamples.h"
#include "RulesFile.h"
#include "RunList.h"
#include "Utf8Path.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

int Run(const TRunRequest& request, const std::optional<TSendOptions>& sending) {
    // Once the list is written, a standard error closed by its reader must not turn the run into
    // a failure; a list that standard output cannot take still fails, naming it.
    FailWritesToClosedPipes();
    TRunResult result;
    {
        // Gone, with its line, before the completion or a failure's message.
        TCliProgress progress(stderr);
        result = RunList(request, progress);
    }
    PrintCompletion(stderr, result);
    return sending ? SendRunReports(stderr, result, *sending) : 0;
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
    const TCountryLookup lookup(
        ReadCountryTable(countryFile ? PathFromUtf8(*countryFile) : InstalledCountryFile()));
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

// The options, the arguments read into them, the run they ask for, and the run.
int RunCommandLine(const std::vector<std::string>& arguments) {
    // The examples of a rules file are checked without a folder of logs.
    if (const std::optional<std::string> examples = OptionValue(arguments, "--rules-examples")) {
        return RunRulesExamples(*examples, OptionValue(arguments, "--cty"));
    }
    CLI::App app;
    TCommandLineChoices choices;
    AddOptions(app, choices);
    if (const std::optional<int> answered = ParseArguments(app, arguments)) {
        return *answered;
    }
    const TRequestOrMistake built = BuildRequest(choices);
    if (!built.Request) {
        return UsageError(built.Mistake);
    }
    const TSendingOrMistake sending = SendingOf(choices);
    if (!sending.Mistake.empty()) {
        return UsageError(sending.Mistake);
    }
    return Run(*built.Request, sending.Options);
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

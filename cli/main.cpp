// SPDX-License-Identifier: GPL-3.0-or-later

#include "CliProgress.h"
#include "CommandLineOptions.h"
#include "CommandLineParsing.h"
#include "CommandLineRequest.h"
#include "CompletionReport.h"
#include "Console.h"
#include "ControlEscapes.h"
#include "ErrorText.h"
#include "RunList.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

int Run(const TRunRequest& request) {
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
    return 0;
}

// The options, the arguments read into them, the run they ask for, and the run.
int RunCommandLine(const std::vector<std::string>& arguments) {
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
    return Run(*built.Request);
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

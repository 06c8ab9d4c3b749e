// SPDX-License-Identifier: GPL-3.0-or-later

#include "CompletionReport.h"

#include "CompletionMessage.h"
#include "Console.h"
#include "ControlEscapes.h"
#include "RemarkLine.h"

#include <string>

// Works on a copy, since the caller's result is const and keeps its raw names, and sends message
// and report in one write.
void PrintCompletion(std::FILE* stream, const TRunResult& run) {
    // The names come from the folder and the call signs from the logs: either may hold control
    // bytes.
    TRunResult result = run;
    // Escaped before the text is put together, so that the line breaks added below stay real ones.
    result.ListName = EscapeControls(result.ListName);
    result.WorkbookName = EscapeControls(result.WorkbookName);
    for (TRemark& remark : result.Remarks) {
        remark.CallSign = EscapeControls(remark.CallSign);
        for (std::string& file : remark.Files) {
            file = EscapeControls(file);
        }
    }
    const std::string message =
        CompletionMessage(result, {.RemarkCount = false, .Cabrillo3Action = "Dodaj --cabrillo3"});
    std::string report = message + "\n";
    // Without remarks the heading is left out too; two remarks give an empty line, "Uwagi (2):"
    // and their two entries.
    if (!result.Remarks.empty()) {
        report += "\nUwagi (" + std::to_string(result.Remarks.size()) + "):\n";
        for (const TRemark& remark : result.Remarks) {
            report += RemarkLine(remark) + "\n";
        }
    }
    WriteText(stream, report);
}

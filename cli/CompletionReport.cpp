// SPDX-License-Identifier: GPL-3.0-or-later

#include "CompletionReport.h"

#include "CompletionMessage.h"
#include "ControlEscapes.h"
#include "RemarkLine.h"

#include <string>

void PrintCompletion(std::FILE* stream, const TRunResult& run) {
    // The names come from the folder and the call signs from the logs: either may hold control
    // bytes.
    TRunResult result = run;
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
    std::fprintf(stream, "%s\n", message.c_str());
    if (result.Remarks.empty()) {
        return;
    }
    std::fprintf(stream, "\nUwagi (%zu):\n", result.Remarks.size());
    for (const TRemark& remark : result.Remarks) {
        std::fprintf(stream, "%s\n", RemarkLine(remark).c_str());
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "CliHost.h"

#include "CompletionMessage.h"
#include "ControlEscapes.h"
#include "FolderListing.h"
#include "Platform.h"
#include "RemarkLine.h"
#include "TextEncoding.h"

#include <algorithm>
#include <utility>

namespace {

// Progress is worth showing only on a terminal and only when there is something to wait for.
constexpr std::size_t ProgressThreshold = 200;

// The width to keep to when the terminal gives none.
constexpr std::size_t DefaultColumns = 80;

} // namespace

TCliHost::TCliHost(std::filesystem::path folder, TListOptions options, std::FILE* messages)
    : TFolderRunHost(std::move(folder), options), Messages(messages),
      ShowsProgress(IsTerminal(messages)) {}

void TCliHost::SetProgressMax(std::size_t value) {
    ProgressMax = value;
    LogsBefore.clear();
    if (!ShowsProgress) {
        return;
    }
    // The run walks every file of the folder; the line counts only the logs among them.
    LogsBefore.reserve(Files.size() + 1);
    std::size_t logs = 0;
    LogsBefore.push_back(logs);
    for (const std::string& name : Files) {
        if (IsLogFileName(name)) {
            ++logs;
        }
        LogsBefore.push_back(logs);
    }
}

void TCliHost::SetProgressPosition(std::size_t value) {
    if (!ShowsProgress || !ProgressShown || LogsBefore.empty() ||
        LogsBefore.back() < ProgressThreshold) {
        return;
    }
    if (value + 1 == ProgressMax) {
        // The list is written next, perhaps to standard output on this same terminal: the
        // progress line has to be gone before it, not after.
        ClearProgressLine();
        return;
    }
    const std::size_t read = LogsBefore[std::min(value, LogsBefore.size() - 1)];
    const std::size_t logs = LogsBefore.back();
    const int percent = static_cast<int>(read * 100 / logs);
    if (percent == ShownPercent) {
        return;
    }
    ShownPercent = percent;
    DrawProgressLine("Czytanie logów: " + std::to_string(read) + " z " + std::to_string(logs) +
                     " (" + std::to_string(percent) + "%)");
}

void TCliHost::DrawProgressLine(const std::string& text) {
    // Asked each time, since the terminal may be narrowed meanwhile. The last column is left
    // free: a character there makes some terminals wrap, and the line would no longer redraw in
    // place.
    const std::size_t width = TerminalColumns(Messages);
    const std::string line(FirstCodePoints(text, (width == 0 ? DefaultColumns : width) - 1));
    const std::size_t columns = CodePointCount(line);
    // Spaces over what a longer line drew before.
    const std::string blank(ShownColumns > columns ? ShownColumns - columns : 0, ' ');
    std::fprintf(Messages, "\r%s%s", line.c_str(), blank.c_str());
    std::fflush(Messages);
    ShownColumns = columns;
}

void TCliHost::HideProgressBar() {
    ClearProgressLine();
    ProgressShown = false;
}

void TCliHost::ClearProgressLine() {
    if (ShownPercent >= 0) {
        std::fprintf(Messages, "\r%s\r", std::string(ShownColumns, ' ').c_str());
        std::fflush(Messages);
    }
    ShownPercent = -1;
    ShownColumns = 0;
}

void TCliHost::ShowErrorDialog(const std::string& text) {
    std::fprintf(Messages, "%s\n", EscapeControls(text).c_str());
}

void TCliHost::ShowCompletion(const TRunSummary& run) {
    // The names come from the folder and the call signs from the logs: either may hold control
    // bytes.
    TRunSummary summary = run;
    summary.ListName = EscapeControls(summary.ListName);
    summary.WorkbookName = EscapeControls(summary.WorkbookName);
    for (TRemark& remark : summary.Remarks) {
        remark.CallSign = EscapeControls(remark.CallSign);
        for (std::string& file : remark.Files) {
            file = EscapeControls(file);
        }
    }
    const std::string message =
        CompletionMessage(summary, {.RemarkCount = false, .Cabrillo3Action = "Dodaj --cabrillo3"});
    std::fprintf(Messages, "%s\n", message.c_str());
    if (summary.Remarks.empty()) {
        return;
    }
    std::fprintf(Messages, "\nUwagi (%zu):\n", summary.Remarks.size());
    for (const TRemark& remark : summary.Remarks) {
        std::fprintf(Messages, "%s\n", RemarkLine(remark).c_str());
    }
}

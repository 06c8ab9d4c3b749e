#include "CliHost.h"

#include "CompletionMessage.h"
#include "ControlEscapes.h"
#include "Platform.h"
#include "RemarkLine.h"

#include <utility>

namespace {

// Progress is worth showing only on a terminal and only when there is something to wait for.
constexpr std::size_t ProgressThreshold = 200;

// The widest progress line: "Czytanie logów: N z M (100%)" is 60 columns with counts of 17 digits,
// more logs than any folder holds; blanking that many clears any line shown.
constexpr int ProgressLineColumns = 60;

} // namespace

TCliHost::TCliHost(std::filesystem::path folder, TListOptions options, std::FILE* messages)
    : TFolderRunHost(std::move(folder), options), Messages(messages),
      ShowsProgress(IsTerminal(messages)) {}

void TCliHost::SetProgressPosition(std::size_t value) {
    if (!ShowsProgress || !ProgressShown || ProgressMax < ProgressThreshold) {
        return;
    }
    if (value + 1 == ProgressMax) {
        // The list is written next, perhaps to standard output on this same terminal: the
        // progress line has to be gone before it, not after.
        ClearProgressLine();
        return;
    }
    const int percent = static_cast<int>(value * 100 / ProgressMax);
    if (percent == ShownPercent) {
        return;
    }
    ShownPercent = percent;
    std::fprintf(Messages, "\rCzytanie logów: %zu z %zu (%d%%)", value, ProgressMax, percent);
    std::fflush(Messages);
}

void TCliHost::HideProgressBar() {
    ClearProgressLine();
    ProgressShown = false;
}

void TCliHost::ClearProgressLine() {
    if (ShownPercent >= 0) {
        std::fprintf(Messages, "\r%*s\r", ProgressLineColumns, "");
        std::fflush(Messages);
    }
    ShownPercent = -1;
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

// SPDX-License-Identifier: GPL-3.0-or-later

#include "CompletionNotice.h"

#include "CompletionMessage.h"
#include "Joined.h"
#include "RemarkLine.h"

#include <string>
#include <vector>

namespace {

// Where the box's cut report sends the user for all of it.
std::string RemarksKeptIn(const TRunResult& result, bool workbookAvailable) {
    // A named workbook comes first: the remarks can be read there at once, so the other two
    // answers would send the user on a detour.
    if (!result.WorkbookName.empty()) {
        return "w pliku " + result.WorkbookName + ", arkusz „Uwagi”";
    }
    if (workbookAvailable) {
        return "w arkuszu „Uwagi” pliku XLSX: zaznacz „arkusz XLSX”";
    }
    return "w raporcie zestawnik-cli";
}

} // namespace

TNotice CompletionNotice(const TRunResult& result, const std::filesystem::path& folder,
                         bool workbookAvailable) {
    // One entry per remark, joined below with newlines: DetailsShown takes each newline as the end
    // of a remark when it cuts the text.
    std::vector<std::string> report;
    report.reserve(result.Remarks.size());
    for (const TRemark& remark : result.Remarks) {
        report.push_back(RemarkLine(remark));
    }
    // The mailing is passed on only when a letter can go somewhere; otherwise the empty optional
    // keeps the box from offering to send.
    return {
        .Kind = TNoticeKind::Information,
        .Title = "Komunikat",
        .Text = CompletionMessage(result,
                                  {.RemarkCount = true, .Cabrillo3Action = "Zaznacz „Cabrillo 3”"}),
        .Details = Joined(report, "\n"),
        .DetailsKeptIn = RemarksKeptIn(result, workbookAvailable),
        .FileToOpen = result.ListPath,
        .FolderToOpen = folder,
        .Mailing = result.Mailing && result.Mailing->AnyAddress() ? result.Mailing : std::nullopt};
}

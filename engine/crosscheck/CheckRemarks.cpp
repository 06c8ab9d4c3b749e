// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckRemarks.h"

#include "CheckTexts.h"

#include <algorithm>
#include <set>

void AddCheckRemarks(std::vector<TRemark>& remarks, const TCheckInput& input,
                     const TCheckResult& result) {
    std::set<std::string> checked;
    for (std::size_t log = 0; log < input.Logs().size(); ++log) {
        if (result.Logs[log].Checked) {
            checked.insert(input.Logs()[log].File);
        }
    }
    for (TRemark& remark : remarks) {
        if (remark.Kind != TRemarkKind::SharedCallSign) {
            continue;
        }
        const auto found =
            std::find_if(remark.Files.begin(), remark.Files.end(),
                         [&](const std::string& file) { return checked.contains(file); });
        if (found != remark.Files.end()) {
            remark.Checked = *found;
        }
    }
    // After every kind but the last, which a run with any log never has.
    const auto end = std::find_if(remarks.begin(), remarks.end(), [](const TRemark& remark) {
        return remark.Kind == TRemarkKind::NoLogs;
    });
    std::vector<TRemark> unread;
    for (const std::string& file : SummaryOf(input, result).UnreadLogs) {
        unread.push_back({TRemarkKind::UncheckedQsos, "", {file}});
    }
    remarks.insert(end, unread.begin(), unread.end());
}

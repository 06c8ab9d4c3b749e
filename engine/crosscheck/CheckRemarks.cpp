// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckRemarks.h"

#include "CheckTexts.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Says in each remark of a call sign in several logs which log of that station the check checked:
// one of the remark's own, else the one its logs are copies of (a log of the same base call,
// "Q1AA/P" beside "Q1AA"). Copies that no such remark names get one of their own, under their
// station's base call, with the log checked in their place.
void NameCheckedLogs(std::vector<TRemark>& remarks, const TCheckInput& input,
                     const TCheckResult& result) {
    std::map<std::string, std::uint32_t> checkedInPlaceOf;
    for (const auto& [checked, copy] : result.UncheckedCopies) {
        checkedInPlaceOf.emplace(input.Logs()[copy].File, checked);
    }
    std::set<std::string> checkedFiles;
    for (std::size_t log = 0; log < input.Logs().size(); ++log) {
        if (result.Logs[log].Checked) {
            checkedFiles.insert(input.Logs()[log].File);
        }
    }
    std::set<std::string> named;
    auto sharedEnd = remarks.begin();
    for (auto remark = remarks.begin(); remark != remarks.end(); ++remark) {
        if (remark->Kind != TRemarkKind::SharedCallSign) {
            continue;
        }
        sharedEnd = remark + 1;
        named.insert(remark->Files.begin(), remark->Files.end());
        const auto& files = remark->Files;
        if (const auto own =
                std::find_if(files.begin(), files.end(),
                             [&](const auto& file) { return checkedFiles.contains(file); });
            own != files.end()) {
            remark->Checked = *own;
        } else if (const auto copy = std::find_if(
                       files.begin(), files.end(),
                       [&](const auto& file) { return checkedInPlaceOf.contains(file); });
                   copy != files.end()) {
            remark->Checked = input.Logs()[checkedInPlaceOf.at(*copy)].File;
        }
    }
    std::map<std::uint32_t, std::vector<std::uint32_t>> unnamedCopies;
    for (const auto& [checked, copy] : result.UncheckedCopies) {
        if (!named.contains(input.Logs()[copy].File)) {
            unnamedCopies[checked].push_back(copy);
        }
    }
    std::vector<std::pair<std::uint32_t, TRemark>> added;
    for (auto& [checked, logs] : unnamedCopies) {
        logs.push_back(checked);
        std::sort(logs.begin(), logs.end());
        TRemark remark{TRemarkKind::SharedCallSign,
                       std::string(input.Call(input.Logs()[checked].Station)),
                       {}};
        remark.Files.reserve(logs.size());
        for (const std::uint32_t log : logs) {
            remark.Files.push_back(input.Logs()[log].File);
        }
        remark.Checked = input.Logs()[checked].File;
        added.emplace_back(logs.front(), std::move(remark));
    }
    // In the listing order of their first logs, as the list's own remarks of this kind.
    std::sort(added.begin(), added.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TRemark> remarksAdded;
    remarksAdded.reserve(added.size());
    for (auto& [first, remark] : added) {
        remarksAdded.push_back(std::move(remark));
    }
    remarks.insert(sharedEnd, remarksAdded.begin(), remarksAdded.end());
}

} // namespace

void AddCheckRemarks(std::vector<TRemark>& remarks, const TCheckInput& input,
                     const TCheckResult& result) {
    NameCheckedLogs(remarks, input, result);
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

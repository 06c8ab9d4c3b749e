// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckRemarks.h"

#include "CheckTexts.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string_view>
#include <unordered_map>

namespace {

// Each checked log with the logs not checked beside it that no remark of a call in several logs
// names all together (logs of one station under calls the list tells apart, or a Cabrillo and an
// EDI log of one call), as one more such remark: the report then always says which log was
// checked. The remarks of calls in several logs stay in the order of their first logs.
void AddUnnamedCopies(std::vector<TRemark>& remarks, const TCheckInput& input,
                      const TCheckResult& result) {
    const auto names = [&](const TRemark& remark, const std::vector<std::string>& files) {
        return remark.Kind == TRemarkKind::SharedCallSign &&
               std::all_of(files.begin(), files.end(), [&](const std::string& file) {
                   return std::find(remark.Files.begin(), remark.Files.end(), file) !=
                          remark.Files.end();
               });
    };
    std::vector<TRemark> added;
    const auto& copies = result.UncheckedCopies;
    for (auto first = copies.begin(); first != copies.end();) {
        const auto last = std::find_if(
            first, copies.end(), [&](const auto& copy) { return copy.first != first->first; });
        std::vector<std::uint32_t> logs{first->first};
        for (auto copy = first; copy != last; ++copy) {
            logs.push_back(copy->second);
        }
        std::sort(logs.begin(), logs.end());
        std::vector<std::string> files;
        files.reserve(logs.size());
        for (const std::uint32_t log : logs) {
            files.push_back(input.Logs()[log].File);
        }
        if (std::none_of(remarks.begin(), remarks.end(),
                         [&](const TRemark& remark) { return names(remark, files); })) {
            added.push_back({TRemarkKind::SharedCallSign, LogCall(input, logs.front()),
                             std::move(files), "", 0, input.Logs()[first->first].File});
        }
        first = last;
    }
    if (added.empty()) {
        return;
    }
    const auto after = std::find_if(remarks.begin(), remarks.end(), [](const TRemark& remark) {
        return remark.Kind > TRemarkKind::SharedCallSign;
    });
    const auto end = remarks.insert(after, added.begin(), added.end()) +
                     static_cast<std::ptrdiff_t>(added.size());
    const auto begin = std::find_if(remarks.begin(), end, [](const TRemark& remark) {
        return remark.Kind == TRemarkKind::SharedCallSign;
    });
    std::unordered_map<std::string_view, std::size_t> listed;
    for (std::size_t log = 0; log < input.Logs().size(); ++log) {
        listed.emplace(input.Logs()[log].File, log);
    }
    std::stable_sort(begin, end, [&](const TRemark& a, const TRemark& b) {
        return listed.at(a.Files.front()) < listed.at(b.Files.front());
    });
}

} // namespace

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
    AddUnnamedCopies(remarks, input, result);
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

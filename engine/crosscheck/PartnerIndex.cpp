// SPDX-License-Identifier: GPL-3.0-or-later

#include "PartnerIndex.h"

#include "ParallelTasks.h"

#include <numeric>

// Builds the index in two passes over the logs: the first counts each log's QSOs that pass the
// test, the second fills and sorts that log's stretch of Entries. Each log's count and stretch are
// written by the one task that has the log. Both passes must find the same QSOs, so the state may
// not change meanwhile. The sort order is the one ForEachInGroup searches by.
TPartnerIndex::TPartnerIndex(const TCheckState& state) : State(state) {
    const auto& logs = state.Input.Logs();
    const auto indexed = [&](std::uint32_t q) {
        return state.IsOpen(q) && state.PartnerLog[q] != NoId && state.Matchable(state.Qso(q));
    };
    LogStarts.assign(logs.size() + 1, 0);
    RunInPieces(logs.size(), state.Jobs, [&](std::size_t first, std::size_t last) {
        for (std::size_t log = first; log < last; ++log) {
            const TCheckLog& checked = logs[log];
            for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
                LogStarts[log + 1] += indexed(q) ? 1U : 0U;
            }
        }
    });
    // Counts stand one place late, so their running sums are the starts: counts 3, 0, 2 lie as 0,
    // 3, 0, 2 and become 0, 3, 3, 5.
    std::partial_sum(LogStarts.begin(), LogStarts.end(), LogStarts.begin());
    Entries.resize(LogStarts.back());
    RunInPieces(logs.size(), state.Jobs, [&](std::size_t first, std::size_t last) {
        for (std::size_t log = first; log < last; ++log) {
            const TCheckLog& checked = logs[log];
            auto at = Entries.begin() + LogStarts[log];
            for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
                if (indexed(q)) {
                    *at++ = {state.PartnerLog[q], q};
                }
            }
            std::sort(Entries.begin() + LogStarts[log], at, [&](const TEntry& a, const TEntry& b) {
                if (a.Partner != b.Partner) {
                    return a.Partner < b.Partner;
                }
                return std::tuple_cat(PlaceOf(a.Qso), std::tuple(a.Qso)) <
                       std::tuple_cat(PlaceOf(b.Qso), std::tuple(b.Qso));
            });
        }
    });
}

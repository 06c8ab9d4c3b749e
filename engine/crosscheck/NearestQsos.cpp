// SPDX-License-Identifier: GPL-3.0-or-later

#include "NearestQsos.h"

#include "ParallelTasks.h"

#include <algorithm>
#include <tuple>

void FindNearestQsos(TCheckState& state) {
    const auto qsos = state.Input.Qsos();
    // The QSOs not in their partners' logs, grouped by that log, each group in the QSOs' order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> missing;
    for (std::uint32_t q = 0; q < qsos.size(); ++q) {
        if (state.Result.Qsos[q].Status == TQsoStatus::NotInLog && state.PartnerLog[q] != NoId) {
            missing.emplace_back(state.PartnerLog[q], q);
        }
    }
    std::sort(missing.begin(), missing.end());
    std::vector<std::size_t> groups;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        if (i == 0 || missing[i].first != missing[i - 1].first) {
            groups.push_back(i);
        }
    }
    groups.push_back(missing.size());
    std::vector<std::uint32_t> nearest(missing.size(), NoId);
    // Each partner's log is looked through by one task, which writes only its group's part.
    RunParallel(groups.size() - 1, state.Jobs, [&](std::size_t g) {
        const TCheckLog& log = state.Input.Logs()[missing[groups[g]].first];
        const auto key = [&](std::uint32_t p) {
            return std::tuple(state.Input.BaseOf(qsos[p].Partner), std::uint32_t{qsos[p].Band},
                              qsos[p].Minute, p);
        };
        // The log's QSOs by the call they name, band and logged time.
        std::vector<std::uint32_t> named;
        for (std::uint32_t p = log.First; p < log.First + log.Count; ++p) {
            if (qsos[p].Readable()) {
                named.push_back(p);
            }
        }
        std::sort(named.begin(), named.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
        for (std::size_t i = groups[g]; i < groups[g + 1]; ++i) {
            const TQso& qso = qsos[missing[i].second];
            const std::uint32_t base = state.Input.BaseOf(qso.Own);
            const auto sameKind = [&](std::uint32_t p) {
                return state.Input.BaseOf(qsos[p].Partner) == base && qsos[p].Band == qso.Band;
            };
            const auto at = std::lower_bound(
                named.begin(), named.end(),
                std::tuple(base, std::uint32_t{qso.Band}, qso.Minute, std::uint32_t{0}),
                [&](std::uint32_t p, const auto& k) { return key(p) < k; });
            // The nearest at or after the time, or before it, the earlier on a tie.
            std::uint32_t best = NoId;
            if (at != named.begin() && sameKind(*(at - 1))) {
                best = *(at - 1);
            }
            if (at != named.end() && sameKind(*at) &&
                (best == NoId || MinutesApart(qsos[*at].Minute, qso.Minute) <
                                     MinutesApart(qsos[best].Minute, qso.Minute))) {
                best = *at;
            }
            nearest[i] = best;
        }
    });
    for (std::size_t i = 0; i < missing.size(); ++i) {
        if (nearest[i] != NoId) {
            state.Result.NearestOfNotInLog.emplace_back(missing[i].second, nearest[i]);
        }
    }
    std::sort(state.Result.NearestOfNotInLog.begin(), state.Result.NearestOfNotInLog.end());
}

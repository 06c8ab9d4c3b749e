// SPDX-License-Identifier: GPL-3.0-or-later

#include "Matching.h"

#include "BestFirst.h"
#include "CallSign.h"
#include "Callers.h"
#include "Exchange.h"
#include "ParallelTasks.h"
#include "PartnerIndex.h"

#include <cstdlib>
#include <limits>
#include <map>
#include <numeric>
#include <optional>

void MatchQsos(TCheckState& state) {
    const TPartnerIndex index(state);
    const TCallers callers(state);
    // Each log's pairs with the logs before it are made apart from the others: its QSOs with
    // those logs and their QSOs with it take part in no other log's pairs, so best first within
    // each log is best first over the folder. The log's task looks its counterparts up among its
    // own QSOs, which stay at hand, and reads and pairs only those QSOs.
    RunInPieces(state.Input.Logs().size(), state.Jobs, [&](std::size_t first, std::size_t last) {
        std::vector<TCandidate> candidates;
        for (auto log = static_cast<std::uint32_t>(first); log < last; ++log) {
            candidates.clear();
            for (const std::uint32_t a : callers.Of(log)) {
                // Each pair once: from the log that comes first. The logs' QSOs lie in their
                // order, so the earlier logs' come first.
                if (a >= state.Input.Logs()[log].First) {
                    break;
                }
                const TQso& qso = state.Qso(a);
                index.ForEach(log, qso.Log, qso, state.Time(a), [&](std::uint32_t b) {
                    candidates.push_back({a, b, MinutesApart(state.Time(a), state.Time(b))});
                });
            }
            // Once clocks are put right (QSOs freed by their corrected times), a pair with a log
            // whose clock was is one the offset made.
            PairBestFirst(state, candidates, [&](const TCandidate& pair) {
                const bool shifted =
                    state.WholeOffset(state.Qso(pair.A).Log) != 0 || state.WholeOffset(log) != 0;
                state.Pair(pair.A, pair.B, TQsoStatus::Confirmed, shifted ? qfClockOffset : 0);
            });
        }
    });
}

void FindBustedCalls(TCheckState& state) {
    // The open QSOs whose partner sent a log, grouped by that log, then by band, mode class and
    // compared time.
    const std::size_t logs = state.Input.Logs().size();
    TCallers callers(state);
    const auto key = [&](std::uint32_t q) {
        const TQso& qso = state.Qso(q);
        return std::tuple(std::uint32_t{qso.Band}, state.ModeClass(qso), state.Time(q), q);
    };
    RunParallel(logs, state.Jobs, [&](std::size_t log) {
        const std::span<std::uint32_t> group = callers.Of(static_cast<std::uint32_t>(log));
        std::sort(group.begin(), group.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    });
    const std::int32_t window = state.Options.WindowMinutes;
    const auto findBusts = [&](std::uint32_t a, std::vector<TCandidate>& candidates) {
        const TQso& qso = state.Qso(a);
        const std::uint32_t logged = state.Input.BaseOf(qso.Partner);
        // The QSO's own log names the call too.
        const bool onTheAir = state.StationsNaming(logged) > RealStationLogs;
        const std::int32_t time = state.Time(a);
        const auto first = std::tuple(std::uint32_t{qso.Band}, state.ModeClass(qso), time - window,
                                      std::uint32_t{0});
        const std::span<const std::uint32_t> group = std::as_const(callers).Of(qso.Log);
        const auto end = group.end();
        auto at = std::lower_bound(group.begin(), end, first,
                                   [&](std::uint32_t q, const auto& k) { return key(q) < k; });
        for (std::size_t looked = 0; at != end && looked < MostLookedAt; ++at, ++looked) {
            const auto [band, mode, minute, b] = key(*at);
            if (band != qso.Band || mode != state.ModeClass(qso) || minute > time + window) {
                break;
            }
            // A log with no call at all (an EDI log without "PCall") is no call to miscopy.
            const std::uint32_t station = state.Input.Logs()[state.Qso(b).Log].Station;
            if (state.Qso(b).Log == qso.Log || station == logged || station == NoId) {
                continue;
            }
            const std::size_t edits = EditDistanceUpTo(state.Input.Call(logged),
                                                       state.Input.Call(station), MostBustEdits);
            const TQso& theirs = state.Qso(b);
            const std::size_t disagreeing = (ExchangesAgree(theirs.Sent, qso.Received) ? 0U : 1U) +
                                            (ExchangesAgree(qso.Sent, theirs.Received) ? 0U : 1U);
            if (edits > MostBustEdits || (onTheAir && disagreeing > 0)) {
                continue;
            }
            // The exchanges agreeing first, then the same mode, the closest call, and the
            // smallest time difference (at most 60).
            const std::size_t kind = disagreeing * 2 + (qso.Mode != theirs.Mode ? 1U : 0U);
            candidates.push_back(
                {a, b,
                 static_cast<std::uint32_t>((kind * (MostBustEdits + 1) + edits) * EditWeight) +
                     MinutesApart(time, minute)});
        }
    };
    // Each piece of the QSOs finds its candidates apart; joined in the order of their QSOs, they
    // are sorted as one.
    const std::vector<std::size_t> pieces = Pieces(state.PartnerLog.size(), state.Jobs);
    std::vector<std::vector<TCandidate>> found(pieces.size() - 1);
    RunParallel(found.size(), state.Jobs, [&](std::size_t piece) {
        for (auto a = static_cast<std::uint32_t>(pieces[piece]); a < pieces[piece + 1]; ++a) {
            if (state.IsOpen(a) && state.Matchable(state.Qso(a))) {
                findBusts(a, found[piece]);
            }
        }
    });
    std::vector<TCandidate> candidates;
    std::size_t total = 0;
    for (const std::vector<TCandidate>& piece : found) {
        total += piece.size();
    }
    candidates.reserve(total);
    for (std::vector<TCandidate>& piece : found) {
        candidates.insert(candidates.end(), piece.begin(), piece.end());
        piece = {};
    }
    PairBestFirst(state, candidates, [&](const TCandidate& bust) {
        state.Pair(bust.A, bust.B, TQsoStatus::BustedCall, 0);
        state.Verdict(bust.B).Flags |= qfPartnerBustedCall;
    });
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "Matching.h"

#include "CallSign.h"

#include <cstdlib>
#include <optional>

namespace {

std::uint32_t Distance(std::int32_t a, std::int32_t b) {
    return static_cast<std::uint32_t>(std::abs(a - b));
}

// The least of a log's open QSOs that must match through an offset, and its smallest share.
constexpr std::size_t LeastOffsetMatches = 5;

// The best offset found for one log: the pairs it would make.
struct TOffsetTry {
    std::int32_t Offset = 0;
    std::vector<TCandidate> Pairs;
};

// The pairs the log's open QSOs would make with their partners' open QSOs if its clock were
// moved back by the offset.
std::vector<TCandidate> PairsWithOffset(const TCheckState& state, const TPartnerIndex& index,
                                        std::uint32_t log, std::int32_t offset) {
    const TCheckLog& checked = state.Input.Logs()[log];
    std::vector<TCandidate> candidates;
    for (std::uint32_t a = checked.First; a < checked.First + checked.Count; ++a) {
        const std::uint32_t partner = state.PartnerLog[a];
        if (!state.IsOpen(a) || partner == NoId || partner == log) {
            continue;
        }
        const std::int32_t time = state.Time(a) - offset;
        index.ForEach(partner, log, state.Qso(a), time, [&](std::uint32_t b) {
            candidates.push_back({a, b, Distance(time, state.Time(b))});
        });
    }
    TakeBestFirst(candidates, state.Input.Qsos().size());
    return candidates;
}

// The log's best offset, if enough of its open QSOs match through it: the one with the most
// pairs, the smaller on a tie, then the positive one.
std::optional<TOffsetTry> BestOffset(const TCheckState& state, const TPartnerIndex& index,
                                     std::uint32_t log) {
    const TCheckLog& checked = state.Input.Logs()[log];
    std::size_t open = 0;
    for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
        open += state.IsOpen(q) ? 1U : 0U;
    }
    if (open < LeastOffsetMatches) {
        return std::nullopt;
    }
    TOffsetTry best;
    for (std::int32_t hours = 1; hours <= 24; ++hours) {
        for (const std::int32_t offset : {hours * 60, -hours * 60}) {
            std::vector<TCandidate> pairs = PairsWithOffset(state, index, log, offset);
            if (pairs.size() > best.Pairs.size()) {
                best = {offset, std::move(pairs)};
            }
        }
    }
    if (best.Pairs.size() < LeastOffsetMatches || 2 * best.Pairs.size() < open) {
        return std::nullopt;
    }
    return best;
}

// Whether one log's offset is more certain than another's: more pairs, then a larger share of
// its QSO lines (its partners, whose few QSOs with it match through the same hours, have a
// smaller one), then the earlier log.
bool MoreCertain(const TCheckState& state, std::uint32_t a, const TOffsetTry& aTry, std::uint32_t b,
                 const TOffsetTry& bTry) {
    if (aTry.Pairs.size() != bTry.Pairs.size()) {
        return aTry.Pairs.size() > bTry.Pairs.size();
    }
    const std::uint64_t aLines = state.Input.Logs()[a].Count;
    const std::uint64_t bLines = state.Input.Logs()[b].Count;
    // Both have as many pairs, so the shares compare as the inverse of the line counts.
    if (aLines != bLines) {
        return aLines < bLines;
    }
    return a < b;
}

void ApplyOffset(TCheckState& state, std::uint32_t log, const TOffsetTry& found) {
    const TCheckLog& checked = state.Input.Logs()[log];
    std::size_t matched = 0;
    for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
        matched += state.Result.Qsos[q].Status == TQsoStatus::Confirmed ? 1U : 0U;
    }
    TLogVerdict& verdict = state.Result.Logs[log];
    verdict.Offset = found.Offset;
    verdict.WholeClock = found.Pairs.size() > matched;
    for (const TCandidate& pair : found.Pairs) {
        state.Pair(pair.A, pair.B, TQsoStatus::Confirmed, qfClockOffset);
        state.Verdict(pair.A).Flags |= qfTimeCorrected;
    }
    if (verdict.WholeClock) {
        for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
            state.Verdict(q).Flags |= qfTimeCorrected;
        }
    }
}

} // namespace

void MatchQsos(TCheckState& state) {
    const TPartnerIndex index(state);
    std::vector<TCandidate> candidates;
    for (std::uint32_t a = 0; a < state.PartnerLog.size(); ++a) {
        const std::uint32_t partner = state.PartnerLog[a];
        const TQso& qso = state.Qso(a);
        // Each pair once: from the log that comes first.
        if (!state.IsOpen(a) || partner == NoId || partner <= qso.Log) {
            continue;
        }
        index.ForEach(partner, qso.Log, qso, state.Time(a), [&](std::uint32_t b) {
            candidates.push_back({a, b, Distance(state.Time(a), state.Time(b))});
        });
    }
    TakeBestFirst(candidates, state.Input.Qsos().size());
    for (const TCandidate& pair : candidates) {
        state.Pair(pair.A, pair.B, TQsoStatus::Confirmed, 0);
    }
}

void FindClockOffsets(TCheckState& state) {
    const TPartnerIndex index(state);
    const auto& logs = state.Input.Logs();
    std::vector<std::optional<TOffsetTry>> tries(logs.size());
    std::vector<bool> stale(logs.size(), true);
    // The most certain offset first: it takes its partners' QSOs, which might otherwise seem to
    // match through the opposite offset of their own.
    for (;;) {
        std::optional<std::uint32_t> best;
        for (std::uint32_t log = 0; log < logs.size(); ++log) {
            if (!state.Result.Logs[log].Checked || state.Result.Logs[log].Offset != 0) {
                continue;
            }
            if (stale[log]) {
                tries[log] = BestOffset(state, index, log);
                stale[log] = false;
            }
            if (tries[log] &&
                (!best || MoreCertain(state, log, *tries[log], *best, *tries[*best]))) {
                best = log;
            }
        }
        if (!best) {
            return;
        }
        ApplyOffset(state, *best, *tries[*best]);
        tries[*best].reset();
        const TCheckLog& applied = logs[*best];
        for (std::uint32_t q = applied.First; q < applied.First + applied.Count; ++q) {
            if (state.PartnerLog[q] != NoId) {
                stale[state.PartnerLog[q]] = true;
            }
        }
    }
}

void FindBustedCalls(TCheckState& state) {
    // The open QSOs whose partner sent a log, by that log, band, mode class and compared time.
    std::vector<std::uint32_t> callers;
    for (std::uint32_t q = 0; q < state.PartnerLog.size(); ++q) {
        if (state.IsOpen(q) && state.PartnerLog[q] != NoId) {
            callers.push_back(q);
        }
    }
    const auto key = [&](std::uint32_t q) {
        const TQso& qso = state.Qso(q);
        return std::tuple(state.PartnerLog[q], std::uint32_t{qso.Band}, state.ModeClass(qso),
                          state.Time(q), q);
    };
    std::sort(callers.begin(), callers.end(),
              [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    const std::int32_t window = state.Options.WindowMinutes;
    std::vector<TCandidate> candidates;
    for (std::uint32_t a = 0; a < state.PartnerLog.size(); ++a) {
        if (!state.IsOpen(a)) {
            continue;
        }
        const TQso& qso = state.Qso(a);
        const std::uint32_t logged = state.Input.BaseOf(qso.Partner);
        const std::int32_t time = state.Time(a);
        const auto first = std::tuple(qso.Log, std::uint32_t{qso.Band}, state.ModeClass(qso),
                                      time - window, std::uint32_t{0});
        auto at = std::lower_bound(callers.begin(), callers.end(), first,
                                   [&](std::uint32_t q, const auto& k) { return key(q) < k; });
        for (; at != callers.end(); ++at) {
            const auto [partner, band, mode, minute, b] = key(*at);
            if (partner != qso.Log || band != qso.Band || mode != state.ModeClass(qso) ||
                minute > time + window) {
                break;
            }
            const std::uint32_t station = state.Input.Logs()[state.Qso(b).Log].Station;
            if (state.Qso(b).Log == qso.Log || station == logged) {
                continue;
            }
            const std::size_t edits =
                EditDistanceUpTo(state.Input.Call(logged), state.Input.Call(station), 2);
            if (edits <= 2) {
                // Closest call first, then the smallest time difference (at most 60).
                candidates.push_back(
                    {a, b, static_cast<std::uint32_t>(edits * 64) + Distance(time, minute)});
            }
        }
    }
    TakeBestFirst(candidates, state.Input.Qsos().size());
    for (const TCandidate& bust : candidates) {
        state.Pair(bust.A, bust.B, TQsoStatus::BustedCall, 0);
        state.Verdict(bust.B).Flags |= qfPartnerBustedCall;
    }
}

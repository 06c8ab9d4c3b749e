// SPDX-License-Identifier: GPL-3.0-or-later

#include "Matching.h"

#include "CallSign.h"
#include "ParallelTasks.h"

#include <cstdlib>
#include <limits>
#include <map>
#include <numeric>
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

// The log's best offset, if enough of its open QSOs match through it: the one with the most
// pairs, the smaller on a tie, then the positive one. Each open QSO's counterparts are looked up
// once, whatever their time, and give the whole hours through which they would match.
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
    const std::int32_t window = state.Options.WindowMinutes;
    // Ordered as ties are broken: the smaller offset, then the positive one.
    const auto order = [](std::int32_t x, std::int32_t y) {
        return std::pair(std::abs(x), x < 0) < std::pair(std::abs(y), y < 0);
    };
    std::map<std::int32_t, std::vector<TCandidate>, decltype(order)> byOffset(order);
    for (std::uint32_t a = checked.First; a < checked.First + checked.Count; ++a) {
        const std::uint32_t partner = state.PartnerLog[a];
        if (!state.IsOpen(a) || partner == NoId || partner == log) {
            continue;
        }
        const std::int32_t time = state.Time(a);
        index.ForEachInGroup(
            partner, log, state.Qso(a), std::numeric_limits<std::int32_t>::min(),
            [&](std::uint32_t b) {
                // A QSO another log's offset has paired since the index was made.
                if (!state.IsOpen(b)) {
                    return true;
                }
                const std::int32_t apart = time - state.Time(b);
                for (std::int32_t hours = -24; hours <= 24; ++hours) {
                    const std::int32_t offset = hours * 60;
                    if (hours != 0 && std::abs(apart - offset) <= window) {
                        byOffset[offset].push_back({a, b, Distance(apart, offset)});
                    }
                }
                return true;
            });
    }
    TOffsetTry best;
    for (auto& [offset, candidates] : byOffset) {
        if (candidates.size() <= best.Pairs.size()) {
            continue;
        }
        TakeBestFirst(candidates);
        if (candidates.size() > best.Pairs.size()) {
            best = {offset, std::move(candidates)};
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
    // A log's pairs with the logs after it are made apart from the others: its QSOs with those
    // logs and their QSOs with it take part in no other log's pairs, so best first within each
    // log is best first over the folder. Each log's task reads and pairs only those QSOs, so the
    // partner is tested before the status, which another task may be changing.
    const auto& logs = state.Input.Logs();
    RunInPieces(logs.size(), state.Jobs, [&](std::size_t first, std::size_t last) {
        std::vector<TCandidate> candidates;
        for (auto log = static_cast<std::uint32_t>(first); log < last; ++log) {
            candidates.clear();
            for (std::uint32_t a = logs[log].First; a < logs[log].First + logs[log].Count; ++a) {
                const std::uint32_t partner = state.PartnerLog[a];
                // Each pair once: from the log that comes first.
                if (partner == NoId || partner <= log || !state.IsOpen(a)) {
                    continue;
                }
                const TQso& qso = state.Qso(a);
                index.ForEach(partner, log, qso, state.Time(a), [&](std::uint32_t b) {
                    candidates.push_back({a, b, Distance(state.Time(a), state.Time(b))});
                });
            }
            TakeBestFirst(candidates);
            for (const TCandidate& pair : candidates) {
                state.Pair(pair.A, pair.B, TQsoStatus::Confirmed, 0);
            }
        }
    });
}

void FindClockOffsets(TCheckState& state) {
    const TPartnerIndex index(state);
    const auto& logs = state.Input.Logs();
    std::vector<std::optional<TOffsetTry>> tries(logs.size());
    std::vector<bool> stale(logs.size(), true);
    std::vector<std::uint32_t> tried;
    // The most certain offset first: it takes its partners' QSOs, which might otherwise seem to
    // match through the opposite offset of their own.
    for (;;) {
        tried.clear();
        for (std::uint32_t log = 0; log < logs.size(); ++log) {
            if (state.Result.Logs[log].Checked && state.Result.Logs[log].Offset == 0 &&
                stale[log]) {
                tried.push_back(log);
                stale[log] = false;
            }
        }
        // Each log's try only reads the state.
        RunParallel(tried.size(), state.Jobs,
                    [&](std::size_t i) { tries[tried[i]] = BestOffset(state, index, tried[i]); });
        std::optional<std::uint32_t> best;
        for (std::uint32_t log = 0; log < logs.size(); ++log) {
            if (!state.Result.Logs[log].Checked || state.Result.Logs[log].Offset != 0) {
                continue;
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
    // The open QSOs whose partner sent a log, grouped by that log (a count of each first), then
    // by band, mode class and compared time.
    const std::size_t logs = state.Input.Logs().size();
    std::vector<std::uint32_t> starts(logs + 1, 0);
    for (std::uint32_t q = 0; q < state.PartnerLog.size(); ++q) {
        if (state.IsOpen(q) && state.PartnerLog[q] != NoId) {
            ++starts[state.PartnerLog[q] + 1];
        }
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<std::uint32_t> callers(starts.back());
    std::vector<std::uint32_t> filled(starts.begin(), starts.end() - 1);
    for (std::uint32_t q = 0; q < state.PartnerLog.size(); ++q) {
        if (state.IsOpen(q) && state.PartnerLog[q] != NoId) {
            callers[filled[state.PartnerLog[q]]++] = q;
        }
    }
    const auto key = [&](std::uint32_t q) {
        const TQso& qso = state.Qso(q);
        return std::tuple(std::uint32_t{qso.Band}, state.ModeClass(qso), state.Time(q), q);
    };
    RunParallel(logs, state.Jobs, [&](std::size_t log) {
        std::sort(callers.begin() + starts[log], callers.begin() + starts[log + 1],
                  [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    });
    const std::int32_t window = state.Options.WindowMinutes;
    const auto findBusts = [&](std::uint32_t a, std::vector<TCandidate>& candidates) {
        const TQso& qso = state.Qso(a);
        const std::uint32_t logged = state.Input.BaseOf(qso.Partner);
        const std::int32_t time = state.Time(a);
        const auto first = std::tuple(std::uint32_t{qso.Band}, state.ModeClass(qso), time - window,
                                      std::uint32_t{0});
        const auto end = callers.begin() + starts[qso.Log + 1];
        auto at = std::lower_bound(callers.begin() + starts[qso.Log], end, first,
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
            const std::size_t edits =
                EditDistanceUpTo(state.Input.Call(logged), state.Input.Call(station), 2);
            if (edits <= 2) {
                // Closest call first, then the smallest time difference (at most 60).
                candidates.push_back(
                    {a, b, static_cast<std::uint32_t>(edits * 64) + Distance(time, minute)});
            }
        }
    };
    // Each piece of the QSOs finds its candidates apart; joined in the order of their QSOs, they
    // are sorted as one.
    const std::vector<std::size_t> pieces = Pieces(state.PartnerLog.size(), state.Jobs);
    std::vector<std::vector<TCandidate>> found(pieces.size() - 1);
    RunParallel(found.size(), state.Jobs, [&](std::size_t piece) {
        for (auto a = static_cast<std::uint32_t>(pieces[piece]); a < pieces[piece + 1]; ++a) {
            if (state.IsOpen(a)) {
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
    TakeBestFirst(candidates);
    for (const TCandidate& bust : candidates) {
        state.Pair(bust.A, bust.B, TQsoStatus::BustedCall, 0);
        state.Verdict(bust.B).Flags |= qfPartnerBustedCall;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "ClockOffsets.h"

#include "BestFirst.h"
#include "ParallelTasks.h"
#include "PartnerIndex.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <span>

namespace {

// The least of a log's open QSOs that must match through an offset, and its smallest share.
constexpr std::size_t LeastOffsetMatches = 5;

// A pair an offset of the log of QSO a would make, and how far apart their times are through it.
struct TOffsetCandidate {
    std::uint32_t A = 0;
    std::uint32_t B = 0;
    std::int32_t Offset = 0;
    std::uint32_t Rank = 0;
};

// The best offset found for one log: the pairs it would make.
struct TOffsetTry {
    std::int32_t Offset = 0;
    std::vector<TCandidate> Pairs;
};

// An open QSO of a log with another log's station, which may match through an offset.
struct TTriedQso {
    std::uint32_t Qso = 0;
    std::uint32_t Partner = 0; // its partner's log
};

// What the search knows of one log that has no offset yet: its best offset, if any, from the
// last round it was tried in, and what that was found from, kept up to date from round to round
// without reading the log again: how many of its QSOs are open, those that may match through an
// offset, and their candidates where they are few (as they are but for a log whose clock was
// off). Kept candidates hold while their QSOs are open and the partners' clocks as they were when
// they were found.
struct TLogOffsets {
    std::optional<TOffsetTry> Try;
    std::size_t Open = 0;
    std::vector<TTriedQso> Tried;
    std::vector<TOffsetCandidate> Candidates;
    std::size_t Round = 0; // when the candidates were found; 0 when none are kept
    // QSOs another log's offset has paired since the log was last tried: its own, and the
    // partners' of its candidates.
    std::vector<std::uint32_t> Paired;
};

// Adds the pairs QSO a of the log would make through each whole number of hours: its partner's
// counterparts are looked up once, whatever their time, unless the partner has more QSOs with the
// log on the band and mode than one lookup reads; then once an hour, from where that hour's
// counterparts would start.
void AddCandidates(const TCheckState& state, const TPartnerIndex& index, std::uint32_t log,
                   std::uint32_t a, std::vector<TOffsetCandidate>& candidates) {
    const std::int32_t window = state.Options.WindowMinutes;
    const std::int32_t time = state.Time(a);
    const std::uint32_t partner = state.PartnerLog[a];
    const auto add = [&](std::uint32_t b, std::int32_t hours) {
        const std::int64_t apart = std::int64_t{time} - state.Time(b);
        const std::int32_t offset = hours * 60;
        // A QSO another log's offset has paired since the index was made.
        if (hours != 0 && state.IsOpen(b) && std::abs(apart - offset) <= window) {
            candidates.push_back({a, b, offset, MinutesApart(apart, offset)});
        }
    };
    const std::size_t first = candidates.size();
    std::size_t looked = 0;
    index.ForEachInGroup(partner, log, state.Qso(a), std::numeric_limits<std::int32_t>::min(),
                         [&](std::uint32_t b) {
                             ++looked;
                             for (std::int32_t hours = -24; hours <= 24; ++hours) {
                                 add(b, hours);
                             }
                             return true;
                         });
    if (looked < MostLookedAt) {
        return;
    }
    candidates.resize(first);
    const std::int32_t shift = state.WholeOffset(partner);
    for (std::int32_t hours = -24; hours <= 24; ++hours) {
        const std::int32_t from = time + shift - hours * 60 - window;
        index.ForEachInGroup(partner, log, state.Qso(a), from, [&](std::uint32_t b) {
            if (state.Qso(b).Minute > from + 2 * window) {
                return false;
            }
            add(b, hours);
            return true;
        });
    }
}

// The log's candidates as they stand: those kept, unless the partner's clock has been put right
// since they were found (clocks[log], the round it was), and those found again.
std::vector<TOffsetCandidate> CandidatesNow(const TCheckState& state, const TPartnerIndex& index,
                                            std::uint32_t log, const TLogOffsets& known,
                                            std::span<const std::size_t> clocks) {
    std::vector<TOffsetCandidate> candidates;
    auto kept = known.Candidates.begin();
    for (const TTriedQso& tried : known.Tried) {
        while (kept != known.Candidates.end() && kept->A < tried.Qso) {
            ++kept;
        }
        const auto first = kept;
        while (kept != known.Candidates.end() && kept->A == tried.Qso) {
            ++kept;
        }
        if (known.Round == 0 || clocks[tried.Partner] >= known.Round) {
            AddCandidates(state, index, log, tried.Qso, candidates);
        } else {
            candidates.insert(candidates.end(), first, kept);
        }
    }
    return candidates;
}

// The log's best offset, if enough of its open QSOs match through it: the one with the most
// pairs, the smaller on a tie, then the positive one.
std::optional<TOffsetTry> BestOffset(std::span<const TOffsetCandidate> candidates,
                                     std::size_t open) {
    // Ordered as ties are broken: the smaller offset, then the positive one.
    const auto order = [](std::int32_t x, std::int32_t y) {
        return std::pair(std::abs(x), x < 0) < std::pair(std::abs(y), y < 0);
    };
    std::map<std::int32_t, std::vector<TCandidate>, decltype(order)> byOffset(order);
    for (const TOffsetCandidate& c : candidates) {
        byOffset[c.Offset].push_back({c.A, c.B, c.Rank});
    }
    TOffsetTry best;
    for (auto& [offset, pairs] : byOffset) {
        if (pairs.size() <= best.Pairs.size()) {
            continue;
        }
        TakeBestFirst(pairs);
        if (pairs.size() > best.Pairs.size()) {
            best = {offset, std::move(pairs)};
        }
    }
    if (best.Pairs.size() < LeastOffsetMatches || 2 * best.Pairs.size() < open) {
        return std::nullopt;
    }
    return best;
}

// What the log's lines tell before its offsets are tried for the first time.
void ReadOpenQsos(const TCheckState& state, std::uint32_t log, TLogOffsets& known) {
    const TCheckLog& checked = state.Input.Logs()[log];
    for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
        if (!state.IsOpen(q)) {
            continue;
        }
        ++known.Open;
        const std::uint32_t partner = state.PartnerLog[q];
        if (partner != NoId && partner != log && state.Matchable(state.Qso(q))) {
            known.Tried.push_back({q, partner});
        }
    }
}

// Tries the log's offsets again in this round.
void TryAgain(const TCheckState& state, const TPartnerIndex& index, std::uint32_t log,
              TLogOffsets& known, std::span<const std::size_t> clocks, std::size_t round) {
    if (!known.Paired.empty()) {
        const auto paired = [&](std::uint32_t q) {
            return std::find(known.Paired.begin(), known.Paired.end(), q) != known.Paired.end();
        };
        std::erase_if(known.Tried, [&](const TTriedQso& tried) { return paired(tried.Qso); });
        std::erase_if(known.Candidates,
                      [&](const TOffsetCandidate& c) { return paired(c.A) || paired(c.B); });
        known.Paired.clear();
    }
    // Fewer open QSOs never become more.
    if (known.Open < LeastOffsetMatches) {
        known.Try.reset();
        return;
    }
    std::vector<TOffsetCandidate> candidates = CandidatesNow(state, index, log, known, clocks);
    known.Try = BestOffset(candidates, known.Open);
    // No more kept than a candidate a line: a log made to match through many hours with many
    // QSOs has its candidates found again each time instead.
    if (candidates.size() <= state.Input.Logs()[log].Count) {
        known.Candidates = std::move(candidates);
        known.Round = round;
    } else {
        known.Candidates = {};
        known.Round = 0;
    }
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

// Logs tried again in one round on one thread, at the least: fewer are tried faster than another
// thread starts.
constexpr std::size_t LogsAThread = 256;

} // namespace

void FindClockOffsets(TCheckState& state) {
    const TPartnerIndex index(state);
    const auto& logs = state.Input.Logs();
    std::vector<TLogOffsets> known(logs.size());
    // For each log, the round its whole clock was put right in; 0 while it was not.
    std::vector<std::size_t> clocks(logs.size(), 0);
    // The logs to try in the next round, marked so as to be listed once; first all of them.
    std::vector<std::uint32_t> stale;
    std::vector<bool> marked(logs.size(), false);
    for (std::uint32_t log = 0; log < logs.size(); ++log) {
        if (state.Result.Logs[log].Checked) {
            stale.push_back(log);
            marked[log] = true;
        }
    }
    // The logs that have a try.
    std::vector<std::uint32_t> hopeful;
    // The most certain offset first: it takes its partners' QSOs, which might otherwise seem to
    // match through the opposite offset of their own.
    for (std::size_t round = 1;; ++round) {
        // Each log's try only reads the state.
        RunParallel(stale.size(), std::min(state.Jobs, 1 + stale.size() / LogsAThread),
                    [&](std::size_t i) {
                        if (round == 1) {
                            ReadOpenQsos(state, stale[i], known[stale[i]]);
                        }
                        TryAgain(state, index, stale[i], known[stale[i]], clocks, round);
                    });
        for (const std::uint32_t log : stale) {
            marked[log] = false;
            if (known[log].Try) {
                hopeful.push_back(log);
            }
        }
        std::sort(hopeful.begin(), hopeful.end());
        hopeful.erase(std::unique(hopeful.begin(), hopeful.end()), hopeful.end());
        std::erase_if(hopeful, [&](std::uint32_t log) { return !known[log].Try; });
        stale.clear();
        if (hopeful.empty()) {
            return;
        }
        std::uint32_t best = hopeful.front();
        for (const std::uint32_t log : hopeful) {
            if (MoreCertain(state, log, *known[log].Try, best, *known[best].Try)) {
                best = log;
            }
        }
        ApplyOffset(state, best, *known[best].Try);
        // Each pair's partner's log is the one whose open QSOs and candidates the pair changes.
        for (const TCandidate& pair : known[best].Try->Pairs) {
            const std::uint32_t partner = state.Qso(pair.B).Log;
            if (state.Result.Logs[partner].Offset == 0) {
                --known[partner].Open;
                known[partner].Paired.push_back(pair.B);
                known[partner].Paired.push_back(pair.A);
            }
        }
        if (state.Result.Logs[best].WholeClock) {
            clocks[best] = round;
        }
        // The log has an offset now: it is tried no more.
        known[best] = {};
        const TCheckLog& applied = logs[best];
        for (std::uint32_t q = applied.First; q < applied.First + applied.Count; ++q) {
            const std::uint32_t partner = state.PartnerLog[q];
            if (partner != NoId && !marked[partner] && state.Result.Logs[partner].Offset == 0) {
                stale.push_back(partner);
                marked[partner] = true;
            }
        }
    }
}

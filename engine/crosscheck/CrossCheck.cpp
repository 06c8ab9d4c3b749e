// SPDX-License-Identifier: GPL-3.0-or-later

#include "CrossCheck.h"

#include "CheckState.h"
#include "Matching.h"
#include "ParallelTasks.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

namespace {

bool OutsidePeriod(const TCheckOptions& options, std::int32_t minute) {
    return options.Period && (minute < options.Period->From || minute > options.Period->To);
}

// Why a line the log's reading took in cannot take part: a frequency that names no band, or a QSO
// with the log's own station, which no other log can confirm. Empty for a line that can.
std::optional<TUnreadable> Unreadable(const TCheckInput& input, const TQso& qso) {
    if (!qso.Readable()) {
        return TUnreadable::Fields;
    }
    const TCheckLog& log = input.Logs()[qso.Log];
    if (log.Band == EveryBand && !input.IsKnownBand(qso.Band)) {
        return TUnreadable::Frequency;
    }
    const std::uint32_t partner = input.BaseOf(qso.Partner);
    if (partner == log.Station || partner == input.BaseOf(qso.Own)) {
        return TUnreadable::OwnCall;
    }
    return std::nullopt;
}

// Lines that cannot be read and the logs that are not checked take no part; every other QSO is
// open.
void MarkWhatTakesNoPart(TCheckState& state) {
    RunInPieces(state.Result.Qsos.size(), state.Jobs, [&](std::size_t first, std::size_t last) {
        for (auto q = static_cast<std::uint32_t>(first); q < last; ++q) {
            if (const auto why = Unreadable(state.Input, state.Qso(q))) {
                state.Verdict(q).Status = TQsoStatus::Unreadable;
                state.Verdict(q).Why = *why;
            } else if (!state.Result.Logs[state.Qso(q).Log].Checked) {
                state.Verdict(q).Status = TQsoStatus::UncheckedLog;
            }
        }
    });
}

// A QSO that may repeat another of its log: what tells repeats apart, then its time and line.
struct TRepeatKey {
    std::uint32_t Station = 0;
    std::uint32_t Band = 0;
    std::uint32_t ModeGroup = 0;
    std::int32_t Minute = 0;
    std::uint32_t Qso = 0;

    bool operator<(const TRepeatKey& other) const {
        return std::tie(Station, Band, ModeGroup, Minute, Qso) <
               std::tie(other.Station, other.Band, other.ModeGroup, other.Minute, other.Qso);
    }
};

// In each log, a QSO repeating an earlier counted one with the same station, band and mode group
// (by logged time, then line) is a dupe, unless --repeat lets it count again. A QSO outside the
// contest's time makes no QSO inside it a dupe; one outside it that repeats any counted QSO is a
// dupe, being a dupe going before being outside the contest's time. Each station, band and mode
// group is told apart from the others, its QSOs in order of time.
void MarkDupes(TCheckState& state) {
    const auto& logs = state.Input.Logs();
    const auto& repeat = state.Options.RepeatMinutes;
    RunInPieces(logs.size(), state.Jobs, [&](std::size_t first, std::size_t last) {
        std::vector<TRepeatKey> keys;
        for (std::size_t log = first; log < last; ++log) {
            keys.clear();
            for (std::uint32_t q = logs[log].First; q < logs[log].First + logs[log].Count; ++q) {
                const TQso& qso = state.Qso(q);
                if (state.IsOpen(q)) {
                    keys.push_back({state.Input.BaseOf(qso.Partner), qso.Band,
                                    state.ModeGroupClass(qso), qso.Minute, q});
                }
            }
            std::sort(keys.begin(), keys.end());
            // The last counted QSO of the kind inside the contest's time and outside it.
            std::optional<std::int32_t> countedInside;
            std::optional<std::int32_t> countedOutside;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const TRepeatKey& key = keys[i];
                if (i == 0 || key.Station != keys[i - 1].Station || key.Band != keys[i - 1].Band ||
                    key.ModeGroup != keys[i - 1].ModeGroup) {
                    countedInside.reset();
                    countedOutside.reset();
                }
                const bool outside = OutsidePeriod(state.Options, key.Minute);
                // The last counted QSO this one may repeat: one inside the contest's time repeats
                // only QSOs inside it, one outside repeats either.
                std::optional<std::int32_t> counted = countedInside;
                if (outside && countedOutside && (!counted || *countedOutside > *counted)) {
                    counted = countedOutside;
                }
                if (!counted || (repeat && key.Minute - *counted >= *repeat)) {
                    (outside ? countedOutside : countedInside) = key.Minute;
                } else {
                    state.Verdict(key.Qso).Status = TQsoStatus::Dupe;
                }
            }
        }
    });
}

// Flags what a matched pair's two lines disagree on: the suffix of a call, and each side's copy
// of the other's exchange. A pair is looked at from its first QSO only, whose task alone writes
// the flags of both: the other's task reads only which QSO it was paired with.
void FlagDifferences(TCheckState& state) {
    RunInPieces(state.Result.Qsos.size(), state.Jobs, [&](std::size_t first, std::size_t last) {
        for (auto a = static_cast<std::uint32_t>(first); a < last; ++a) {
            const std::uint32_t b = state.Result.Qsos[a].Other;
            if (b == NoId || b < a) {
                continue;
            }
            const TQsoVerdict& verdict = state.Result.Qsos[a];
            if (verdict.Status != TQsoStatus::Confirmed ||
                (verdict.Flags & qfPartnerBustedCall) != 0) {
                continue;
            }
            const TQso& qa = state.Qso(a);
            const TQso& qb = state.Qso(b);
            if (qa.Partner != qb.Own) {
                state.Verdict(a).Flags |= qfOtherSuffix;
            }
            if (qb.Partner != qa.Own) {
                state.Verdict(b).Flags |= qfOtherSuffix;
            }
            if (qa.Received != qb.Sent) {
                state.Verdict(a).Flags |= qfReceivedDiffers;
                state.Verdict(b).Flags |= qfSentDiffers;
            }
            if (qb.Received != qa.Sent) {
                state.Verdict(b).Flags |= qfReceivedDiffers;
                state.Verdict(a).Flags |= qfSentDiffers;
            }
        }
    });
}

// The QSO's time put right where its log's offset applies to it.
std::int32_t CorrectedTime(const TCheckState& state, std::uint32_t q) {
    const bool corrected = (state.Result.Qsos[q].Flags & qfTimeCorrected) != 0;
    return state.Qso(q).Minute - (corrected ? state.Result.Logs[state.Qso(q).Log].Offset : 0);
}

// A QSO outside the contest's time, by its corrected time, is outside it on both sides of a pair.
void ApplyPeriod(TCheckState& state) {
    if (!state.Options.Period) {
        return;
    }
    std::vector<std::uint32_t> outside;
    for (std::uint32_t q = 0; q < state.Result.Qsos.size(); ++q) {
        const TQsoStatus status = state.Result.Qsos[q].Status;
        const bool judged = status == TQsoStatus::Confirmed || status == TQsoStatus::BustedCall ||
                            status == TQsoStatus::NotInLog;
        if (judged && OutsidePeriod(state.Options, CorrectedTime(state, q))) {
            outside.push_back(q);
        }
    }
    for (const std::uint32_t q : outside) {
        state.Verdict(q).Status = TQsoStatus::OutsidePeriod;
        if (state.Result.Qsos[q].Other != NoId) {
            state.Verdict(state.Result.Qsos[q].Other).Status = TQsoStatus::OutsidePeriod;
        }
    }
}

// What is still open is not in the partner's log, or its partner sent none: then it is a call
// other stations worked too, or one nobody else has. A station's several logs (an EDI log a band)
// are one station naming a call; a station whose log is for another band names its own call, as a
// call that sent a log is no less real for it.
void JudgeTheRest(TCheckState& state) {
    const auto& qsos = state.Input.Qsos();
    const auto& logs = state.Input.Logs();
    // For each base call, the first station naming it, and whether another one does too. A log
    // with no call at all is a station of its own.
    constexpr std::uint64_t Nobody = std::numeric_limits<std::uint64_t>::max();
    std::vector<std::uint64_t> firstNaming;
    std::vector<bool> namedTwice;
    const auto name = [&](std::uint32_t base, std::uint32_t log) {
        const std::uint32_t station = logs[log].Station;
        const std::uint64_t naming =
            station != NoId ? std::uint64_t{station} : (std::uint64_t{1} << 32) | log;
        if (base >= firstNaming.size()) {
            firstNaming.resize(base + 1, Nobody);
            namedTwice.resize(base + 1, false);
        }
        if (firstNaming[base] == Nobody) {
            firstNaming[base] = naming;
        } else if (firstNaming[base] != naming) {
            namedTwice[base] = true;
        }
    };
    for (std::uint32_t log = 0; log < logs.size(); ++log) {
        if (state.Result.Logs[log].Checked && logs[log].Station != NoId) {
            name(logs[log].Station, log);
        }
    }
    for (std::uint32_t q = 0; q < qsos.size(); ++q) {
        const TQsoStatus status = state.Result.Qsos[q].Status;
        if (status != TQsoStatus::Unreadable && status != TQsoStatus::UncheckedLog) {
            name(state.Input.BaseOf(qsos[q].Partner), qsos[q].Log);
        }
    }
    for (std::uint32_t q = 0; q < qsos.size(); ++q) {
        if (!state.IsOpen(q) || state.PartnerLog[q] != NoId) {
            continue;
        }
        state.Verdict(q).Status = namedTwice[state.Input.BaseOf(qsos[q].Partner)]
                                      ? TQsoStatus::NoPartnerLog
                                      : TQsoStatus::Unique;
    }
}

} // namespace

TCheckResult CrossCheck(const TCheckInput& input, const TCheckOptions& options, std::size_t jobs) {
    TCheckState state(input, options, jobs);
    MarkWhatTakesNoPart(state);
    MarkDupes(state);
    MatchQsos(state);
    FindClockOffsets(state);
    FindBustedCalls(state);
    FlagDifferences(state);
    ApplyPeriod(state);
    JudgeTheRest(state);
    return std::move(state.Result);
}

TLogCounts CountLog(const TCheckInput& input, const TCheckResult& result, std::size_t log) {
    const TCheckLog& checked = input.Logs()[log];
    TLogCounts counts;
    counts.Qsos = checked.Count;
    for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
        const TQsoVerdict& verdict = result.Qsos[q];
        switch (verdict.Status) {
        case TQsoStatus::Confirmed:
            ++counts.Confirmed;
            break;
        case TQsoStatus::NotInLog:
            ++counts.NotInLog;
            break;
        case TQsoStatus::BustedCall:
            ++counts.BustedCall;
            break;
        case TQsoStatus::Unique:
            ++counts.Unique;
            break;
        case TQsoStatus::NoPartnerLog:
            ++counts.NoPartnerLog;
            break;
        case TQsoStatus::Dupe:
            ++counts.Dupes;
            break;
        case TQsoStatus::OutsidePeriod:
            ++counts.OutsidePeriod;
            break;
        case TQsoStatus::Unreadable:
            ++counts.Unreadable;
            break;
        case TQsoStatus::UncheckedLog:
            break;
        }
        if ((verdict.Flags & qfReceivedDiffers) != 0) {
            ++counts.ExchangeDiffers;
        }
    }
    return counts;
}

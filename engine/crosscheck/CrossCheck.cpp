// SPDX-License-Identifier: GPL-3.0-or-later

#include "CrossCheck.h"

#include "CheckState.h"
#include "ClockOffsets.h"
#include "Exchange.h"
#include "Matching.h"
#include "NearestQsos.h"
#include "ParallelTasks.h"

#include <algorithm>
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

// Whether the QSO takes part in the check: a readable line of a checked log.
bool TakesPart(const TCheckState& state, std::uint32_t q) {
    const TQsoStatus status = state.Result.Qsos[q].Status;
    return status != TQsoStatus::Unreadable && status != TQsoStatus::UncheckedLog;
}

// In the log, a QSO repeating an earlier counted one with the same station, band and mode group
// (by time(q), then line) is a dupe, unless --repeat lets it count again. A QSO outside the
// contest's time makes no QSO inside it a dupe; one outside it that repeats any counted QSO is a
// dupe, being a dupe going before being outside the contest's time. Each station, band and mode
// group is told apart from the others, its QSOs in order of time. Gives the dupes in keys' order.
template <class Time>
void FindDupes(const TCheckState& state, std::size_t log, Time&& time,
               std::vector<TRepeatKey>& keys, std::vector<std::uint32_t>& dupes) {
    const TCheckLog& checked = state.Input.Logs()[log];
    const auto& repeat = state.Options.RepeatMinutes;
    keys.clear();
    dupes.clear();
    for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
        const TQso& qso = state.Qso(q);
        if (TakesPart(state, q) && qso.Band != OtherText && qso.Mode != OtherText) {
            keys.push_back(
                {state.Input.BaseOf(qso.Partner), qso.Band, state.ModeGroupClass(qso), time(q), q});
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
        // The last counted QSO this one may repeat: one inside the contest's time repeats only
        // QSOs inside it, one outside repeats either.
        std::optional<std::int32_t> counted = countedInside;
        if (outside && countedOutside && (!counted || *countedOutside > *counted)) {
            counted = countedOutside;
        }
        if (!counted || (repeat && std::int64_t{key.Minute} - *counted >= *repeat)) {
            (outside ? countedOutside : countedInside) = key.Minute;
        } else {
            dupes.push_back(key.Qso);
        }
    }
}

// Dupes by the logged times, before any QSO is matched.
void MarkDupes(TCheckState& state) {
    RunInPieces(state.Input.Logs().size(), state.Jobs, [&](std::size_t first, std::size_t last) {
        std::vector<TRepeatKey> keys;
        std::vector<std::uint32_t> dupes;
        for (std::size_t log = first; log < last; ++log) {
            FindDupes(
                state, log, [&](std::uint32_t q) { return state.Qso(q).Minute; }, keys, dupes);
            for (const std::uint32_t q : dupes) {
                state.Verdict(q).Status = TQsoStatus::Dupe;
            }
        }
    });
}

// The QSO's time put right where its log's offset applies to it.
std::int32_t CorrectedTime(const TCheckState& state, std::uint32_t q) {
    const bool corrected = (state.Result.Qsos[q].Flags & qfTimeCorrected) != 0;
    return state.Qso(q).Minute - (corrected ? state.Result.Logs[state.Qso(q).Log].Offset : 0);
}

// Once the clocks are put right, the dupes of each log with an offset are decided again by the
// corrected times: a QSO that becomes a dupe leaves its pair, whose QSO is open again, and one
// that is no longer a dupe is open. Says whether any QSO is open again.
bool MarkDupesOnCorrectedTimes(TCheckState& state) {
    const auto& logs = state.Input.Logs();
    // Each log's changes found apart, from what no change writes; made in the listing's order.
    std::vector<std::vector<std::uint32_t>> changed(logs.size());
    RunInPieces(logs.size(), state.Jobs, [&](std::size_t first, std::size_t last) {
        std::vector<TRepeatKey> keys;
        std::vector<std::uint32_t> dupes;
        for (std::size_t log = first; log < last; ++log) {
            if (state.Result.Logs[log].Offset == 0) {
                continue;
            }
            FindDupes(
                state, log, [&](std::uint32_t q) { return CorrectedTime(state, q); }, keys, dupes);
            std::sort(dupes.begin(), dupes.end());
            for (std::uint32_t q = logs[log].First; q < logs[log].First + logs[log].Count; ++q) {
                const bool dupe = std::binary_search(dupes.begin(), dupes.end(), q);
                if (TakesPart(state, q) &&
                    dupe != (state.Result.Qsos[q].Status == TQsoStatus::Dupe)) {
                    changed[log].push_back(q);
                }
            }
        }
    });
    bool opened = false;
    for (const std::vector<std::uint32_t>& qsos : changed) {
        for (const std::uint32_t q : qsos) {
            TQsoVerdict& verdict = state.Verdict(q);
            opened = true;
            if (verdict.Status == TQsoStatus::Dupe) {
                verdict.Status = TQsoStatus::Open;
                verdict.Flags |= qfFreedByCorrectedTime;
                continue;
            }
            if (verdict.Other != NoId) {
                TQsoVerdict& other = state.Verdict(verdict.Other);
                other.Other = NoId;
                other.Flags &= static_cast<std::uint8_t>(~qfClockOffset);
                if (other.Status != TQsoStatus::Dupe) {
                    other.Status = TQsoStatus::Open;
                }
                verdict.Other = NoId;
                verdict.Flags &= static_cast<std::uint8_t>(~qfClockOffset);
            }
            verdict.Status = TQsoStatus::Dupe;
            verdict.Flags |= qfDupeByCorrectedTime;
        }
    }
    return opened;
}

// Flags what a pair's two lines disagree on: the suffix of a call, on both lines whichever side
// wrote it, also where the other call is busted; and each side's copy of the other's exchange,
// where both calls are right. A pair is looked at from its first QSO only, whose task alone
// writes the flags of both: the other's task reads only which QSO it was paired with.
void FlagDifferences(TCheckState& state) {
    RunInPieces(state.Result.Qsos.size(), state.Jobs, [&](std::size_t first, std::size_t last) {
        for (auto a = static_cast<std::uint32_t>(first); a < last; ++a) {
            const std::uint32_t b = state.Result.Qsos[a].Other;
            if (b == NoId || b < a) {
                continue;
            }
            const TQso& qa = state.Qso(a);
            const TQso& qb = state.Qso(b);
            if (LoggedWithOtherSuffix(state.Input, qa, qb) ||
                LoggedWithOtherSuffix(state.Input, qb, qa)) {
                state.Verdict(a).Flags |= qfOtherSuffix;
                state.Verdict(b).Flags |= qfOtherSuffix;
            }
            const TQsoVerdict& verdict = state.Result.Qsos[a];
            if (verdict.Status != TQsoStatus::Confirmed ||
                (verdict.Flags & qfPartnerBustedCall) != 0) {
                continue;
            }
            if (!ExchangesAgree(qb.Sent, qa.Received)) {
                state.Verdict(a).Flags |= qfReceivedDiffers;
                state.Verdict(b).Flags |= qfSentDiffers;
            }
            if (!ExchangesAgree(qa.Sent, qb.Received)) {
                state.Verdict(b).Flags |= qfReceivedDiffers;
                state.Verdict(a).Flags |= qfSentDiffers;
            }
        }
    });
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
                            status == TQsoStatus::Open;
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
    for (std::uint32_t q = 0; q < qsos.size(); ++q) {
        if (!state.IsOpen(q)) {
            continue;
        }
        if (state.PartnerLog[q] != NoId) {
            state.Verdict(q).Status = TQsoStatus::NotInLog;
        } else {
            state.Verdict(q).Status = state.StationsNaming(state.Input.BaseOf(qsos[q].Partner)) > 1
                                          ? TQsoStatus::NoPartnerLog
                                          : TQsoStatus::Unique;
        }
    }
}

} // namespace

bool LoggedWithOtherSuffix(const TCheckInput& input, const TQso& logging, const TQso& logged) {
    return logging.Partner != logged.Own &&
           input.BaseOf(logging.Partner) == input.BaseOf(logged.Own);
}

TCheckResult CrossCheck(const TCheckInput& input, const TCheckOptions& options, std::size_t jobs) {
    TCheckState state(input, options, jobs);
    MarkWhatTakesNoPart(state);
    MarkDupes(state);
    MatchQsos(state);
    FindClockOffsets(state);
    if (MarkDupesOnCorrectedTimes(state)) {
        MatchQsos(state);
    }
    FindBustedCalls(state);
    FlagDifferences(state);
    ApplyPeriod(state);
    JudgeTheRest(state);
    FindNearestQsos(state);
    return std::move(state.Result);
}

std::uint32_t NearestOf(const TCheckResult& result, std::uint32_t q) {
    const auto found =
        std::lower_bound(result.NearestOfNotInLog.begin(), result.NearestOfNotInLog.end(),
                         std::pair(q, std::uint32_t{0}));
    return found != result.NearestOfNotInLog.end() && found->first == q ? found->second : NoId;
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
        case TQsoStatus::Open:
        case TQsoStatus::UncheckedLog:
            break;
        }
        if ((verdict.Flags & qfReceivedDiffers) != 0) {
            ++counts.ExchangeDiffers;
        }
    }
    return counts;
}

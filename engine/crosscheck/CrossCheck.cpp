// SPDX-License-Identifier: GPL-3.0-or-later

#include "CrossCheck.h"

#include "CheckState.h"
#include "Matching.h"

#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>

namespace {

bool OutsidePeriod(const TCheckOptions& options, std::int32_t minute) {
    return options.Period && (minute < options.Period->From || minute > options.Period->To);
}

// Lines that cannot be read and the logs that are not checked take no part; every other QSO is
// open.
void MarkWhatTakesNoPart(TCheckState& state) {
    for (std::uint32_t q = 0; q < state.Result.Qsos.size(); ++q) {
        if (!state.Qso(q).Readable()) {
            state.Verdict(q).Status = TQsoStatus::Unreadable;
        } else if (!state.Result.Logs[state.Qso(q).Log].Checked) {
            state.Verdict(q).Status = TQsoStatus::UncheckedLog;
        }
    }
}

template <class TCounted>
std::optional<std::int32_t> LastCounted(const TCounted& counted,
                                        const typename TCounted::key_type& key) {
    const auto found = counted.find(key);
    return found == counted.end() ? std::nullopt : std::optional(found->second);
}

// In each log, a QSO repeating an earlier counted one with the same station, band and mode group
// (by logged time, then line) is a dupe, unless --repeat lets it count again. A QSO outside the
// contest's time makes no QSO inside it a dupe; one outside it that repeats any counted QSO is a
// dupe, being a dupe going before being outside the contest's time.
void MarkDupes(TCheckState& state) {
    using TKey = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;
    std::vector<std::uint32_t> order;
    std::map<TKey, std::int32_t> countedInside;
    std::map<TKey, std::int32_t> countedOutside;
    const auto& repeat = state.Options.RepeatMinutes;
    for (std::uint32_t log = 0; log < state.Input.Logs().size(); ++log) {
        const TCheckLog& checked = state.Input.Logs()[log];
        order.resize(checked.Count);
        std::iota(order.begin(), order.end(), checked.First);
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return state.Qso(a).Minute < state.Qso(b).Minute;
        });
        countedInside.clear();
        countedOutside.clear();
        for (const std::uint32_t q : order) {
            const TQso& qso = state.Qso(q);
            if (!state.IsOpen(q)) {
                continue;
            }
            const TKey key(state.Input.BaseOf(qso.Partner), std::uint32_t{qso.Band},
                           state.ModeGroupClass(qso));
            const bool outside = OutsidePeriod(state.Options, qso.Minute);
            // The last counted QSO this one may repeat: one inside the contest's time repeats only
            // QSOs inside it, one outside repeats either.
            std::optional<std::int32_t> last = LastCounted(countedInside, key);
            if (const auto before = LastCounted(countedOutside, key);
                outside && before && (!last || *before > *last)) {
                last = before;
            }
            if (!last || (repeat && qso.Minute - *last >= *repeat)) {
                (outside ? countedOutside : countedInside)[key] = qso.Minute;
            } else {
                state.Verdict(q).Status = TQsoStatus::Dupe;
            }
        }
    }
}

// Flags what a matched pair's two lines disagree on: the suffix of a call, and each side's copy
// of the other's exchange.
void FlagDifferences(TCheckState& state) {
    for (std::uint32_t a = 0; a < state.Result.Qsos.size(); ++a) {
        const TQsoVerdict& verdict = state.Result.Qsos[a];
        const std::uint32_t b = verdict.Other;
        if (verdict.Status != TQsoStatus::Confirmed || b == NoId || b < a ||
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

TCheckResult CrossCheck(const TCheckInput& input, const TCheckOptions& options) {
    TCheckState state(input, options);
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

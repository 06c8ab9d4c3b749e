// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReferenceCheck.h"

#include "crosscheck/BandMode.h"
#include "crosscheck/CallSign.h"
#include "crosscheck/CheckTexts.h"
#include "crosscheck/Exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <ranges>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The rules' numbers, written here again rather than taken from the check.
constexpr std::size_t BustEdits = 2;      // a miscopied call is this many edits from the real one
constexpr std::size_t OthersOnTheAir = 2; // other stations naming a call that make it real
constexpr std::size_t OffsetPairs = 5;    // pairs an offset needs, and half the open QSOs

// A pair that may be made: the lower rank first, then the QSO that comes first, then the other.
struct TPairing {
    std::uint32_t A = 0;
    std::uint32_t B = 0;
    std::array<std::int64_t, 4> Rank{};
};

// The pairings taken best first, each QSO in one at most.
std::vector<TPairing> BestFirst(std::vector<TPairing> pairings) {
    const auto key = [](const TPairing& p) {
        return std::tuple(p.Rank, std::min(p.A, p.B), std::max(p.A, p.B));
    };
    std::sort(pairings.begin(), pairings.end(),
              [&](const TPairing& x, const TPairing& y) { return key(x) < key(y); });
    std::set<std::uint32_t> taken;
    std::vector<TPairing> kept;
    for (const TPairing& p : pairings) {
        if (!taken.contains(p.A) && !taken.contains(p.B)) {
            taken.insert({p.A, p.B});
            kept.push_back(p);
        }
    }
    return kept;
}

class TReference {
public:
    TReference(const TCheckInput& input, const TCheckOptions& options)
        : Input(input), Options(options), Open(input.Qsos().size()), Corrected(input.Qsos().size()),
          PartnerLog(input.Qsos().size(), NoId), Callers(input.Logs().size()),
          Readable(input.Logs().size()) {
        // Every QSO not in its partner's log until it is found otherwise; Open tells what is open.
        Result.Qsos.resize(input.Qsos().size(), {NoId, TQsoStatus::NotInLog});
        Result.Logs.resize(input.Logs().size());
    }

    // A line no other log can confirm: one that cannot be read, a Cabrillo line on a frequency in
    // no band, a QSO with the log's own station.
    bool Unusable(std::uint32_t q) const {
        const TQso& qso = Qso(q);
        if (!qso.Readable()) {
            return true;
        }
        const std::uint32_t partner = Input.BaseOf(qso.Partner);
        return (Log(qso.Log).Band == EveryBand && !Input.IsKnownBand(qso.Band)) ||
               partner == Log(qso.Log).Station || partner == Input.BaseOf(qso.Own);
    }

    TCheckResult Run() {
        ChooseCheckedLogs();
        for (std::uint32_t q = 0; q < Result.Qsos.size(); ++q) {
            if (Unusable(q)) {
                Result.Qsos[q].Status = TQsoStatus::Unreadable;
            } else if (!Result.Logs[Qso(q).Log].Checked) {
                Result.Qsos[q].Status = TQsoStatus::UncheckedLog;
            } else {
                Open[q] = true;
                PartnerLog[q] = LogOfStation(Input.BaseOf(Qso(q).Partner), Qso(q).Band);
            }
            if (PartnerLog[q] != NoId) {
                Callers[PartnerLog[q]].push_back(q);
            }
        }
        for (std::uint32_t log = 0; log < Input.Logs().size(); ++log) {
            for (const std::uint32_t q : DupesOf(log, [&](std::uint32_t q) { return Minute(q); })) {
                Result.Qsos[q].Status = TQsoStatus::Dupe;
                Open[q] = false;
            }
        }
        Match();
        FindOffsets();
        DupesOnCorrectedTimes();
        Match();
        FindBusts();
        JudgeTheRest();
        return std::move(Result);
    }

private:
    const TCheckInput& Input;
    const TCheckOptions& Options;
    TCheckResult Result;
    std::vector<bool> Open;      // takes part in matching and has no pair yet
    std::vector<bool> Corrected; // its time put right by its log's offset
    std::vector<std::uint32_t> PartnerLog;
    std::vector<std::vector<std::uint32_t>> Callers; // by log: the QSOs whose partner's log it is
    std::vector<bool> Readable;                      // by log: whether it has a readable line
    std::map<std::uint32_t, std::set<std::uint64_t>> Namings; // by base call, once asked

    const TQso& Qso(std::uint32_t q) const { return Input.Qsos()[q]; }
    const TCheckLog& Log(std::uint32_t log) const { return Input.Logs()[log]; }
    auto QsosOf(std::uint32_t log) const {
        return std::views::iota(Log(log).First, Log(log).First + Log(log).Count);
    }
    auto AllQsos() const { return std::views::iota(0U, static_cast<std::uint32_t>(Open.size())); }
    std::int64_t Minute(std::uint32_t q) const { return Qso(q).Minute; }
    // The time matching compares: put right where the log's whole clock was.
    std::int64_t Time(std::uint32_t q) const {
        const TLogVerdict& log = Result.Logs[Qso(q).Log];
        return Minute(q) - (log.WholeClock ? log.Offset : 0);
    }
    // The time dupes and the contest's period go by: put right where the offset applies to it.
    std::int64_t CorrectedTime(std::uint32_t q) const {
        return Minute(q) - (Corrected[q] ? Result.Logs[Qso(q).Log].Offset : 0);
    }
    bool Outside(std::int64_t minute) const {
        return Options.Period && (minute < Options.Period->From || minute > Options.Period->To);
    }
    std::uint64_t StationOf(std::uint32_t log) const {
        return Log(log).Station != NoId ? Log(log).Station : (std::uint64_t{1} << 32) + log;
    }

    static bool ShareABand(const TCheckLog& a, const TCheckLog& b) {
        return a.Band == EveryBand || b.Band == EveryBand ||
               (a.Band == b.Band && a.Band != OtherText);
    }
    // Of a station's logs sharing a band the last is checked, but a log without a readable line
    // never hides one with them, and stands aside for an earlier one.
    void ChooseCheckedLogs() {
        for (std::uint32_t log = 0; log < Input.Logs().size(); ++log) {
            Readable[log] = std::ranges::any_of(QsosOf(log),
                                                [&](std::uint32_t q) { return Qso(q).Readable(); });
        }
        for (std::uint32_t log = 0; log < Input.Logs().size(); ++log) {
            bool hidden = false;
            bool aside = false;
            for (std::uint32_t other = 0; other < Input.Logs().size(); ++other) {
                if (other == log || Log(log).Station == NoId ||
                    Log(other).Station != Log(log).Station || !ShareABand(Log(log), Log(other))) {
                    continue;
                }
                hidden = hidden || (other > log && (Readable[other] || !Readable[log]));
                aside = aside || (other < log && Readable[other] && !Readable[log]);
            }
            Result.Logs[log].Checked = !hidden && !aside;
        }
    }
    // The checked log of the station for the band: its Cabrillo log, else its EDI log of the band.
    std::uint32_t LogOfStation(std::uint32_t base, std::uint16_t band) const {
        std::uint32_t found = NoId;
        for (std::uint32_t log = 0; log < Input.Logs().size(); ++log) {
            if (!Result.Logs[log].Checked || Log(log).Station != base) {
                continue;
            }
            if (Log(log).Band == EveryBand) {
                return log;
            }
            if (Log(log).Band == band && band != OtherText) {
                found = log;
            }
        }
        return found;
    }
    // The stations naming the base call: each checked log's, where it is the log's own call or a
    // partner on a readable line.
    const std::set<std::uint64_t>& Naming(std::uint32_t base) {
        if (const auto known = Namings.find(base); known != Namings.end()) {
            return known->second;
        }
        std::set<std::uint64_t>& stations = Namings[base];
        for (std::uint32_t log = 0; log < Input.Logs().size(); ++log) {
            const bool names =
                Log(log).Station == base || std::ranges::any_of(QsosOf(log), [&](std::uint32_t q) {
                    return Qso(q).Readable() && Input.BaseOf(Qso(q).Partner) == base;
                });
            if (Result.Logs[log].Checked && names) {
                stations.insert(StationOf(log));
            }
        }
        return stations;
    }

    bool SameModeGroup(const TQso& a, const TQso& b) const {
        const TModeGroup group = ModeGroupOf(Input.Mode(a.Mode));
        return group == ModeGroupOf(Input.Mode(b.Mode)) &&
               (group != TModeGroup::Other || a.Mode == b.Mode);
    }
    bool Matchable(const TQso& qso) const {
        return qso.Band != OtherText && (Options.AnyMode || qso.Mode != OtherText);
    }
    // Whether the two QSOs may be one: on one band, in one mode group unless --any-mode.
    bool Alike(std::uint32_t a, std::uint32_t b) const {
        return Matchable(Qso(a)) && Matchable(Qso(b)) && Qso(a).Band == Qso(b).Band &&
               (Options.AnyMode || SameModeGroup(Qso(a), Qso(b)));
    }
    bool InWindow(std::int64_t apart) const { return std::abs(apart) <= Options.WindowMinutes; }

    void Pair(std::uint32_t a, std::uint32_t b, TQsoStatus status) {
        Result.Qsos[a] = {b, status, 0};
        Result.Qsos[b] = {a, TQsoStatus::Confirmed, 0};
        Open[a] = false;
        Open[b] = false;
    }

    // The log's QSOs repeating an earlier counted one (by time, then line) with the same station,
    // band and mode group, unless --repeat lets them count again; one inside the contest's time
    // repeats only QSOs inside it.
    std::vector<std::uint32_t> DupesOf(std::uint32_t log,
                                       const std::function<std::int64_t(std::uint32_t)>& time) {
        std::vector<std::uint32_t> qsos;
        for (const std::uint32_t q : QsosOf(log)) {
            const bool takesPart =
                Result.Qsos[q].Status != TQsoStatus::Unreadable && Result.Logs[log].Checked;
            if (takesPart && Qso(q).Band != OtherText && Qso(q).Mode != OtherText) {
                qsos.push_back(q);
            }
        }
        std::ranges::sort(qsos, {}, [&](std::uint32_t q) { return std::pair(time(q), q); });
        // The counted QSOs of each station, band and mode group.
        std::map<std::tuple<std::uint32_t, std::uint16_t, TModeGroup, std::uint16_t>,
                 std::vector<std::uint32_t>>
            counted;
        std::vector<std::uint32_t> dupes;
        for (const std::uint32_t q : qsos) {
            const TQso& qso = Qso(q);
            const TModeGroup group = ModeGroupOf(Input.Mode(qso.Mode));
            std::vector<std::uint32_t>& kind =
                counted[{Input.BaseOf(qso.Partner), qso.Band, group,
                         group == TModeGroup::Other ? qso.Mode : std::uint16_t{0}}];
            const bool repeats = std::ranges::any_of(kind, [&](std::uint32_t p) {
                return (!Outside(time(p)) || Outside(time(q))) &&
                       (!Options.RepeatMinutes || time(q) - time(p) < *Options.RepeatMinutes);
            });
            (repeats ? dupes : kind).push_back(q);
        }
        return dupes;
    }

    // Every open QSO against every open QSO of its partner's log that names its log.
    void Match() {
        std::vector<TPairing> pairings;
        for (const std::uint32_t a : AllQsos()) {
            if (!Open[a] || PartnerLog[a] == NoId || PartnerLog[a] == Qso(a).Log) {
                continue;
            }
            for (const std::uint32_t b : QsosOf(PartnerLog[a])) {
                if (b > a && Open[b] && PartnerLog[b] == Qso(a).Log && Alike(a, b) &&
                    InWindow(Time(a) - Time(b))) {
                    pairings.push_back({a, b, {0, 0, 0, std::abs(Time(a) - Time(b))}});
                }
            }
        }
        for (const TPairing& p : BestFirst(pairings)) {
            Pair(p.A, p.B, TQsoStatus::Confirmed);
        }
    }

    // Each log without an offset tried with every offset of whole hours in every round; the most
    // certain offset of the round is taken, and the logs are tried again.
    void FindOffsets() {
        for (;;) {
            std::uint32_t best = NoId;
            std::int32_t bestOffset = 0;
            std::vector<TPairing> bestPairs;
            for (std::uint32_t log = 0; log < Input.Logs().size(); ++log) {
                if (!Result.Logs[log].Checked || Result.Logs[log].Offset != 0) {
                    continue;
                }
                const auto open = static_cast<std::size_t>(
                    std::ranges::count_if(QsosOf(log), [&](std::uint32_t q) { return Open[q]; }));
                std::map<std::int32_t, std::vector<TPairing>> byOffset = OffsetPairings(log);
                std::int32_t offset = 0;
                std::vector<TPairing> pairs;
                // On a tie the smaller offset, then the positive one.
                for (std::int32_t hours = 1; hours <= 24; ++hours) {
                    for (const std::int32_t tried : {hours * 60, -hours * 60}) {
                        std::vector<TPairing> taken = BestFirst(byOffset[tried]);
                        if (taken.size() > pairs.size()) {
                            offset = tried;
                            pairs = std::move(taken);
                        }
                    }
                }
                if (pairs.size() < OffsetPairs || 2 * pairs.size() < open) {
                    continue;
                }
                // More pairs, then fewer lines, then the earlier log.
                if (best == NoId || pairs.size() > bestPairs.size() ||
                    (pairs.size() == bestPairs.size() && Log(log).Count < Log(best).Count)) {
                    best = log;
                    bestOffset = offset;
                    bestPairs = std::move(pairs);
                }
            }
            if (best == NoId) {
                return;
            }
            const auto matched =
                static_cast<std::size_t>(std::ranges::count_if(QsosOf(best), [&](std::uint32_t q) {
                    return Result.Qsos[q].Status == TQsoStatus::Confirmed;
                }));
            Result.Logs[best].Offset = bestOffset;
            Result.Logs[best].WholeClock = bestPairs.size() > matched;
            for (const TPairing& p : bestPairs) {
                Pair(p.A, p.B, TQsoStatus::Confirmed);
                Corrected[p.A] = true;
            }
            for (const std::uint32_t q : QsosOf(best)) {
                Corrected[q] = Corrected[q] || Result.Logs[best].WholeClock;
            }
        }
    }
    // The pairs of the log's open QSOs with its partners' that each offset would make.
    std::map<std::int32_t, std::vector<TPairing>> OffsetPairings(std::uint32_t log) const {
        std::map<std::int32_t, std::vector<TPairing>> byOffset;
        for (const std::uint32_t a : QsosOf(log)) {
            if (!Open[a] || PartnerLog[a] == NoId || PartnerLog[a] == log) {
                continue;
            }
            for (const std::uint32_t b : QsosOf(PartnerLog[a])) {
                if (!Open[b] || PartnerLog[b] != log || !Alike(a, b)) {
                    continue;
                }
                for (std::int32_t hours = -24; hours <= 24; ++hours) {
                    const std::int64_t off = Time(a) - Time(b) - hours * 60;
                    if (hours != 0 && InWindow(off)) {
                        byOffset[hours * 60].push_back({a, b, {0, 0, 0, std::abs(off)}});
                    }
                }
            }
        }
        return byOffset;
    }

    // The dupes of each log with an offset, decided again on the corrected times: a QSO made a
    // dupe leaves its pair, whose QSO is open again, and a dupe freed is open.
    void DupesOnCorrectedTimes() {
        std::vector<std::uint32_t> changed;
        for (std::uint32_t log = 0; log < Input.Logs().size(); ++log) {
            if (Result.Logs[log].Offset == 0) {
                continue;
            }
            const std::vector<std::uint32_t> dupes =
                DupesOf(log, [&](std::uint32_t q) { return CorrectedTime(q); });
            for (const std::uint32_t q : QsosOf(log)) {
                const bool dupe = std::ranges::find(dupes, q) != dupes.end();
                const bool takesPart =
                    Result.Qsos[q].Status != TQsoStatus::Unreadable && Result.Logs[log].Checked;
                if (takesPart && dupe != (Result.Qsos[q].Status == TQsoStatus::Dupe)) {
                    changed.push_back(q);
                }
            }
        }
        for (const std::uint32_t q : changed) {
            TQsoVerdict& verdict = Result.Qsos[q];
            if (verdict.Status == TQsoStatus::Dupe) {
                verdict.Status = TQsoStatus::NotInLog;
                Open[q] = true;
                continue;
            }
            if (verdict.Other != NoId) {
                TQsoVerdict& other = Result.Qsos[verdict.Other];
                if (other.Status != TQsoStatus::Dupe) {
                    other.Status = TQsoStatus::NotInLog;
                    Open[verdict.Other] = true;
                }
                other.Other = NoId;
            }
            verdict = {NoId, TQsoStatus::Dupe, 0};
            Open[q] = false;
        }
    }

    // Every open QSO against every open QSO of another station that logged this QSO's station,
    // at the same time, band and mode, whose call is a few edits from the call logged. A call
    // other stations name too pairs so only where the exchanges agree; among the candidates the
    // exchanges agreeing go first, then the same mode, the closer call, the nearer time.
    void FindBusts() {
        std::vector<TPairing> pairings;
        for (const std::uint32_t a : AllQsos()) {
            if (!Open[a] || !Matchable(Qso(a))) {
                continue;
            }
            const std::uint32_t logged = Input.BaseOf(Qso(a).Partner);
            std::set<std::uint64_t> others = Naming(logged);
            others.erase(StationOf(Qso(a).Log));
            const bool onTheAir = others.size() >= OthersOnTheAir;
            for (const std::uint32_t b : Callers[Qso(a).Log]) {
                const std::uint32_t station = Log(Qso(b).Log).Station;
                if (!Open[b] || Qso(b).Log == Qso(a).Log || station == NoId || station == logged ||
                    !Alike(a, b) || !InWindow(Time(a) - Time(b))) {
                    continue;
                }
                const std::size_t edits =
                    EditDistanceUpTo(Input.Call(logged), Input.Call(station), BustEdits);
                const std::int64_t disagreeing =
                    (ExchangesAgree(Qso(b).Sent, Qso(a).Received) ? 0 : 1) +
                    (ExchangesAgree(Qso(a).Sent, Qso(b).Received) ? 0 : 1);
                if (edits > BustEdits || (onTheAir && disagreeing > 0)) {
                    continue;
                }
                pairings.push_back(
                    {a,
                     b,
                     {disagreeing, Qso(a).Mode != Qso(b).Mode ? 1 : 0,
                      static_cast<std::int64_t>(edits), std::abs(Time(a) - Time(b))}});
            }
        }
        for (const TPairing& p : BestFirst(pairings)) {
            Pair(p.A, p.B, TQsoStatus::BustedCall);
        }
    }

    // Outside the contest's time by the corrected time, both QSOs of a pair; what is still open
    // is not in its partner's log, or its partner sent none: then a call others name too, or one
    // nobody else has.
    void JudgeTheRest() {
        std::vector<std::uint32_t> outside;
        for (const std::uint32_t q : AllQsos()) {
            const TQsoStatus status = Result.Qsos[q].Status;
            if ((status == TQsoStatus::Confirmed || status == TQsoStatus::BustedCall ||
                 status == TQsoStatus::NotInLog) &&
                Outside(CorrectedTime(q))) {
                outside.push_back(q);
            }
        }
        for (const std::uint32_t q : outside) {
            Result.Qsos[q].Status = TQsoStatus::OutsidePeriod;
            if (Result.Qsos[q].Other != NoId) {
                Result.Qsos[Result.Qsos[q].Other].Status = TQsoStatus::OutsidePeriod;
            }
        }
        for (const std::uint32_t q : AllQsos()) {
            if (Open[q] && Result.Qsos[q].Status == TQsoStatus::NotInLog && PartnerLog[q] == NoId) {
                Result.Qsos[q].Status = Naming(Input.BaseOf(Qso(q).Partner)).size() > 1
                                            ? TQsoStatus::NoPartnerLog
                                            : TQsoStatus::Unique;
            }
        }
    }
};

// A QSO line's place and verdict, as a failure shows it.
std::string Said(const TCheckInput& input, std::uint32_t q, const TQsoVerdict& verdict) {
    std::string text(StatusText(verdict.Status));
    if (verdict.Other != NoId) {
        const TQso& other = input.Qsos()[verdict.Other];
        text += " with " + input.Logs()[other.Log].File + ":" + std::to_string(other.Line);
    }
    const TQso& qso = input.Qsos()[q];
    return input.Logs()[qso.Log].File + ":" + std::to_string(qso.Line) + " " + text;
}

} // namespace

TCheckResult ReferenceCheck(const TCheckInput& input, const TCheckOptions& options) {
    return TReference(input, options).Run();
}

void ExpectAsTheReference(const TCheckInput& input, const TCheckOptions& options,
                          const TCheckResult& checked) {
    const TCheckResult reference = ReferenceCheck(input, options);
    ASSERT_EQ(checked.Qsos.size(), reference.Qsos.size());
    std::vector<std::string> differing;
    for (std::uint32_t q = 0; q < reference.Qsos.size(); ++q) {
        const TQsoVerdict& want = reference.Qsos[q];
        const TQsoVerdict& got = checked.Qsos[q];
        if (want.Status != got.Status || want.Other != got.Other) {
            differing.push_back(Said(input, q, got) + ", the reference: " + Said(input, q, want));
        }
    }
    const std::size_t shown = std::min<std::size_t>(differing.size(), 10);
    EXPECT_EQ(differing.size(), 0U) << testing::PrintToString(
        std::vector(differing.begin(), differing.begin() + static_cast<std::ptrdiff_t>(shown)));
    ASSERT_EQ(checked.Logs.size(), reference.Logs.size());
    for (std::size_t log = 0; log < reference.Logs.size(); ++log) {
        SCOPED_TRACE(input.Logs()[log].File);
        EXPECT_EQ(checked.Logs[log].Checked, reference.Logs[log].Checked);
        EXPECT_EQ(checked.Logs[log].Offset, reference.Logs[log].Offset);
        EXPECT_EQ(checked.Logs[log].WholeClock, reference.Logs[log].WholeClock);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogScore.h"
#include "QsoProperties.h"
#include "RuleMatch.h"
#include "ScoreText.h"

#include <algorithm>
#include <set>

namespace {

// Where a band rule counts a value once: the whole log, a band, or a band and mode.
std::string Scope(TBandRule rule, const TScoredQso& qso) {
    switch (rule) {
    case TBandRule::Unset:
        return "\x1f";
    case TBandRule::Once:
        return "all\x1f"
               "all";
    case TBandRule::OncePerBand:
        return qso.Band + "\x1f"
                          "all";
    case TBandRule::OncePerBandAndMode:
        break;
    }
    return qso.Band + "\x1f" + qso.Mode;
}

// What the check's status costs a QSO: the file's cost, or without one what the check counts.
TStatusCost CostOf(const TContestRules& rules, const TScoredQso& qso) {
    if (!qso.Status) {
        return {};
    }
    const auto status = static_cast<std::size_t>(*qso.Status);
    if (rules.Checking && rules.Checking->Costs[status]) {
        return *rules.Checking->Costs[status];
    }
    // A confirmed QSO with a remark counts, as one whose partner sent no log.
    const bool counts = *qso.Status == TCheckStatus::NoLog ||
                        *qso.Status == TCheckStatus::ExchangeError ||
                        *qso.Status == TCheckStatus::ClockOffset;
    return {counts ? TStatusCost::TKind::Count : TStatusCost::TKind::Remove, 0};
}

// A multiplier a QSO brings: its property's value where its rule counts it.
struct TNewMulti {
    std::string Key;
    int Value = 0;
    int Bonus = 0;
};

} // namespace

std::int64_t CombinedScore(const TContestRules& rules, int points, int multis) {
    if (rules.MultiOperation == TMultiOperation::Add) {
        return std::int64_t{points} + multis;
    }
    return multis == 0 ? points : std::int64_t{points} * multis;
}

TLogScore ScoreLog(const TContestRules& rules, const TScoredStation& station,
                   std::span<const TScoredQso> qsos, const TScoreLookup& lookup) {
    TCallPlace myPlace = lookup.Place(station.Call).value_or(TCallPlace{});
    if (!station.Country.empty()) {
        myPlace.Country = station.Country;
        myPlace.DxccEntity.clear();
    }
    if (!station.Continent.empty()) {
        myPlace.Continent = station.Continent;
    }
    std::set<std::string> workedCalls;
    std::set<std::string> countedMultis;
    TLogScore score;
    score.Qsos.reserve(qsos.size());
    for (const TScoredQso& qso : qsos) {
        const TQsoProperties properties(rules, station, myPlace, qso, lookup);
        TQsoScore result;
        result.Placed = properties.Placed();

        const auto pointRules = ApplyingRules(rules.QsoRules, properties, qso.Band, true);
        if (!pointRules.empty()) {
            const int value = RuleValue(*pointRules.front(), properties);
            const bool agree = std::all_of(pointRules.begin(), pointRules.end(), [&](auto* rule) {
                return RuleValue(*rule, properties) == value;
            });
            // Rules that apply alike but disagree give nothing: the file is ambiguous there.
            result.Points = agree ? value : 0;
        }

        const std::string call = UpperAscii(qso.TheirCall);
        const std::string callKey = Scope(rules.QsoBandRule, qso) + "\x1f" + call;
        result.Duplicate = workedCalls.contains(callKey);

        std::vector<TNewMulti> newMultis;
        for (const TScoringRule* rule :
             ApplyingRules(rules.MultiRules, properties, qso.Band, false)) {
            if (rule->Property.empty()) {
                result.Multis += RuleValue(*rule, properties);
                continue;
            }
            const std::string value = properties.Their(rule->Property);
            const std::string lower = LowerAscii(value);
            if (value.empty() || std::any_of(rule->Except.begin(), rule->Except.end(),
                                             [&](const std::string& e) { return e == lower; })) {
                continue;
            }
            std::string key = rule->Property + "\x1f" + Scope(rule->BandRule, qso) + "\x1f" + value;
            if (countedMultis.contains(key)) {
                continue;
            }
            const int multis = RuleValue(*rule, properties);
            result.Multis += multis;
            result.Points += rule->Bonus;
            newMultis.push_back({std::move(key), multis, rule->Bonus});
        }

        const TStatusCost cost = CostOf(rules, qso);
        result.Counts =
            cost.Kind == TStatusCost::TKind::Count || cost.Kind == TStatusCost::TKind::Points ||
            (cost.Kind == TStatusCost::TKind::CountIfInLogs && qso.CallInLogs >= cost.N);
        if (result.Counts) {
            workedCalls.insert(callKey);
        }
        const bool adds = result.Counts && !result.Duplicate;
        if (adds) {
            for (TNewMulti& multi : newMultis) {
                countedMultis.insert(std::move(multi.Key));
            }
        }
        result.Added = !adds ? 0 : cost.Kind == TStatusCost::TKind::Points ? cost.N : result.Points;
        if (cost.Kind == TStatusCost::TKind::Penalty && !result.Duplicate) {
            result.Added = -cost.N * result.Points;
        }
        const int multis = adds ? result.Multis : 0;

        for (TScoreTotals* totals : {&score.Total, &score.Bands[qso.Band]}) {
            ++totals->Qsos;
            totals->CountedQsos += adds ? 1 : 0;
            totals->Points += result.Added;
            totals->Multis += multis;
        }
        score.Qsos.push_back(result);
    }
    score.Score = CombinedScore(rules, score.Total.Points, score.Total.Multis);
    return score;
}

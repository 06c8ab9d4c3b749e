// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogScore.h"
#include "QsoProperties.h"
#include "RuleMatch.h"
#include "ScoreText.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Where a band rule counts a value once: the whole log, a band, or a band and mode; appended.
void AppendScope(std::string& key, TBandRule rule, const TScoredQso& qso) {
    switch (rule) {
    case TBandRule::Unset:
        key += '\x1f';
        return;
    case TBandRule::Once:
        key += "all\x1f"
               "all";
        return;
    case TBandRule::OncePerBand:
        key += qso.Band;
        key += "\x1f"
               "all";
        return;
    case TBandRule::OncePerBandAndMode:
        break;
    }
    key += qso.Band;
    key += '\x1f';
    key += qso.Mode;
}

// Each distinct key's number, from 0 in the order first seen.
class TKeyNumbers {
public:
    std::uint32_t Number(const std::string& key) {
        return Numbers.try_emplace(key, static_cast<std::uint32_t>(Numbers.size())).first->second;
    }

private:
    std::unordered_map<std::string, std::uint32_t> Numbers;
};

// Each distinct call in its scope of qso_band_rule numbered, from 0 in the order first seen: by
// the check's call id where the QSOs have one, else by the call's text. The QSOs must outlive it.
class TCallKeys {
public:
    std::uint32_t Number(TBandRule rule, const TScoredQso& qso) {
        if (qso.TheirCallId != TScoredQso::NoCallId) {
            // A log's QSOs are in a few scopes (bands and modes): found among them in turn, by
            // what of the band and mode the rule's scope holds.
            const bool byBand =
                rule == TBandRule::OncePerBand || rule == TBandRule::OncePerBandAndMode;
            const TScope scope{byBand ? std::string_view(qso.Band) : std::string_view(),
                               rule == TBandRule::OncePerBandAndMode ? std::string_view(qso.Mode)
                                                                     : std::string_view()};
            const auto number = static_cast<std::uint64_t>(
                std::find(Scopes.begin(), Scopes.end(), scope) - Scopes.begin());
            if (number == Scopes.size()) {
                Scopes.push_back(scope);
            }
            return ById.try_emplace(number << 32 | qso.TheirCallId, Next()).first->second;
        }
        Key.clear();
        AppendScope(Key, rule, qso);
        Key += '\x1f';
        Key += UpperAscii(qso.TheirCall);
        return ByText.try_emplace(Key, Next()).first->second;
    }

private:
    using TScope = std::pair<std::string_view, std::string_view>; // band and mode, where held
    std::uint32_t Next() const { return static_cast<std::uint32_t>(ById.size() + ByText.size()); }

    std::string Key; // made again for each, in the same room
    std::vector<TScope> Scopes;
    std::unordered_map<std::uint64_t, std::uint32_t> ById;
    std::unordered_map<std::string, std::uint32_t> ByText;
};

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

} // namespace

std::int64_t CombinedScore(const TContestRules& rules, int points, int multis) {
    if (rules.MultiOperation == TMultiOperation::Add) {
        return std::int64_t{points} + multis;
    }
    return multis == 0 ? points : std::int64_t{points} * multis;
}

std::vector<TQsoValue> ValueQsos(const TContestRules& rules, const TScoredStation& station,
                                 std::span<const TScoredQso> qsos, const TScoreLookup& lookup,
                                 std::vector<std::string>* multiValues) {
    TCallPlace myPlace = lookup.Place(station.Call).value_or(TCallPlace{});
    if (!station.Country.empty()) {
        myPlace.Country = station.Country;
        myPlace.DxccEntity.clear();
    }
    if (!station.Continent.empty()) {
        myPlace.Continent = station.Continent;
    }
    const std::string myPrefix = lookup.WpxPrefix(station.Call);
    std::vector<TQsoValue> values;
    values.reserve(qsos.size());
    TCallKeys callKeys;
    TKeyNumbers multiKeys;
    std::string key; // made again for each, in the same room
    std::vector<const TScoringRule*> pointRules, multiRules;
    std::vector<int> ownQsoScores, ownMultiScores; // the station's side, found at its first QSO
    std::vector<std::string_view> bands;           // a log's few bands, by their number
    for (const TScoredQso& qso : qsos) {
        const TQsoProperties properties(rules, station, myPlace, myPrefix, qso, lookup);
        if (values.empty()) {
            ownQsoScores = OwnSideScores(rules.QsoRules, properties);
            ownMultiScores = OwnSideScores(rules.MultiRules, properties);
        }
        TQsoValue value;
        value.Placed = properties.Placed();
        value.BandKey = static_cast<std::uint32_t>(std::find(bands.begin(), bands.end(), qso.Band) -
                                                   bands.begin());
        if (value.BandKey == bands.size()) {
            bands.push_back(qso.Band);
        }

        ApplyingRules(rules.QsoRules, ownQsoScores, properties, qso.Band, true, pointRules);
        if (!pointRules.empty()) {
            const int points = RuleValue(*pointRules.front(), properties);
            const bool agree = std::all_of(pointRules.begin(), pointRules.end(), [&](auto* rule) {
                return RuleValue(*rule, properties) == points;
            });
            // Rules that apply alike but disagree give nothing: the file is ambiguous there.
            value.Points = agree ? points : 0;
        }
        value.CallKey = callKeys.Number(rules.QsoBandRule, qso);

        ApplyingRules(rules.MultiRules, ownMultiScores, properties, qso.Band, false, multiRules);
        for (const TScoringRule* rule : multiRules) {
            if (rule->Property.empty()) {
                // A multiplier of no property: brought by every QSO its rule applies to.
                value.Multis.push_back({TQsoValue::NoProperty, RuleValue(*rule, properties), 0});
                continue;
            }
            const std::string their = properties.Their(rule->Property);
            const std::string lower = LowerAscii(their);
            if (their.empty() || std::any_of(rule->Except.begin(), rule->Except.end(),
                                             [&](const std::string& e) { return e == lower; })) {
                continue;
            }
            key.assign(rule->Property);
            key += '\x1f';
            AppendScope(key, rule->BandRule, qso);
            key += '\x1f';
            key += their;
            const std::uint32_t number = multiKeys.Number(key);
            if (multiValues != nullptr && number == multiValues->size()) {
                multiValues->push_back(their);
            }
            value.Multis.push_back({number, RuleValue(*rule, properties), rule->Bonus});
        }
        values.push_back(std::move(value));
    }
    return values;
}

TLogScore TallyLog(const TContestRules& rules, std::span<const TScoredQso> qsos,
                   std::span<const TQsoValue> values, bool checked, bool eachQso) {
    // The keys are numbered from 0 in the log: each one's mark is at its number.
    std::vector<char> workedCalls, countedMultis;
    // Each band's sums at its number, named from its first QSO once the log is tallied.
    std::vector<TScoreTotals> bandTotals;
    std::vector<std::size_t> bandFirst;
    for (std::size_t q = 0; q < values.size(); ++q) {
        const TQsoValue& value = values[q];
        if (value.BandKey == bandTotals.size()) {
            bandTotals.emplace_back();
            bandFirst.push_back(q);
        }
        workedCalls.resize(std::max<std::size_t>(workedCalls.size(), value.CallKey + 1));
        for (const TQsoValue::TMulti& multi : value.Multis) {
            if (multi.Key != TQsoValue::NoProperty) {
                countedMultis.resize(std::max<std::size_t>(countedMultis.size(), multi.Key + 1));
            }
        }
    }
    TLogScore score;
    if (eachQso) {
        score.Qsos.reserve(qsos.size());
    }
    std::vector<const TQsoValue::TMulti*> newMultis;
    for (std::size_t q = 0; q < qsos.size(); ++q) {
        const TScoredQso& qso = qsos[q];
        const TQsoValue& value = values[q];
        TQsoScore result;
        result.Placed = value.Placed;
        result.Points = value.Points;
        result.Duplicate = workedCalls[value.CallKey] != 0;

        newMultis.clear();
        for (const TQsoValue::TMulti& multi : value.Multis) {
            if (multi.Key == TQsoValue::NoProperty) {
                result.Multis += multi.Value;
            } else if (countedMultis[multi.Key] == 0) {
                result.Multis += multi.Value;
                result.Points += multi.Bonus;
                newMultis.push_back(&multi);
            }
        }

        const TStatusCost cost = checked ? CostOf(rules, qso) : TStatusCost{};
        result.Counts =
            cost.Kind == TStatusCost::TKind::Count || cost.Kind == TStatusCost::TKind::Points ||
            (cost.Kind == TStatusCost::TKind::CountIfInLogs && qso.CallInLogs >= cost.N);
        if (result.Counts) {
            workedCalls[value.CallKey] = 1;
        }
        const bool adds = result.Counts && !result.Duplicate;
        if (adds) {
            for (const TQsoValue::TMulti* multi : newMultis) {
                countedMultis[multi->Key] = 1;
                const auto i = static_cast<std::size_t>(multi - value.Multis.data());
                result.Brought |= i < 64 ? std::uint64_t{1} << i : 0;
            }
        }
        result.Added = !adds ? 0 : cost.Kind == TStatusCost::TKind::Points ? cost.N : result.Points;
        if (cost.Kind == TStatusCost::TKind::Penalty && !result.Duplicate) {
            result.Added = -cost.N * result.Points;
        }
        const int multis = adds ? result.Multis : 0;
        if (checked && qso.Status) {
            TStatusTally& tally = score.ByStatus[static_cast<std::size_t>(*qso.Status)];
            ++tally.Qsos;
            tally.Lost += (result.Duplicate ? 0 : result.Points) - result.Added;
        }

        for (TScoreTotals* totals : {&score.Total, &bandTotals[value.BandKey]}) {
            ++totals->Qsos;
            totals->CountedQsos += adds ? 1 : 0;
            totals->Points += result.Added;
            totals->Multis += multis;
        }
        if (eachQso) {
            score.Qsos.push_back(result);
        }
    }
    for (std::size_t b = 0; b < bandTotals.size(); ++b) {
        score.Bands.emplace(qsos[bandFirst[b]].Band, bandTotals[b]);
    }
    score.Score = CombinedScore(rules, score.Total.Points, score.Total.Multis);
    return score;
}

TLogScore ScoreLog(const TContestRules& rules, const TScoredStation& station,
                   std::span<const TScoredQso> qsos, const TScoreLookup& lookup) {
    return TallyLog(rules, qsos, ValueQsos(rules, station, qsos, lookup), true, true);
}

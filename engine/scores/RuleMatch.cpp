// SPDX-License-Identifier: GPL-3.0-or-later

#include "RuleMatch.h"
#include "QsoProperties.h"
#include "ScoreText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// Decides which scoring rules apply to a QSO and what each is worth. Each rule list is turned into
// a TFit, where Absent lets the rule go on without adding to its score, Fits adds 1 and Fails
// drops the rule. OwnSideScores does this for the station's own side, and ApplyingRules takes
// those scores by index, so both calls need the same rules in the same order. It then adds the
// partner's side, the band and the property conditions, and keeps the rules that score highest.
// RuleValue gives the worth of a rule so chosen.
bool Holds(const TValueList& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A list holding the single word "not" has nothing to exclude and is read as a plain value.
bool IsNotList(const TValueList& list) {
    return list.size() > 1 && list.front() == "not";
}

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "14" gives 14, while "14a" stops before its end and, like
    // an empty or overflowing text, gives none.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool Matches(const TPropertyConstraint& constraint, std::string_view mineText,
             std::string_view theirsText) {
    // Only the QSO's texts are trimmed and lower-cased; the constraint's values are compared as
    // they stand, so they must already be in lower case.
    const std::string mine = LowerAscii(TrimBlanks(mineText));
    const std::string theirs = LowerAscii(TrimBlanks(theirsText));
    // The range is tested on the partner's value alone, both ends included. A value that is no
    // whole number fails, and so does a stated bound that is none.
    if (!constraint.Min.empty() || !constraint.Max.empty()) {
        const auto value = WholeNumber(theirs);
        const auto min = WholeNumber(constraint.Min);
        const auto max = WholeNumber(constraint.Max);
        if (!value || (!constraint.Min.empty() && (!min || *value < *min)) ||
            (!constraint.Max.empty() && (!max || *value > *max))) {
            return false;
        }
    }
    if ((!constraint.MyValue.empty() && mine != constraint.MyValue) ||
        (!constraint.TheirValue.empty() && theirs != constraint.TheirValue)) {
        return false;
    }
    // Where a side is asked to be both empty and not empty, the demand for empty wins.
    if ((constraint.MyValueEmpty && !mine.empty()) ||
        (!constraint.MyValueEmpty && constraint.MyValueNotEmpty && mine.empty()) ||
        (constraint.TheirValueEmpty && !theirs.empty()) ||
        (!constraint.TheirValueEmpty && constraint.TheirValueNotEmpty && theirs.empty())) {
        return false;
    }
    // Same is settled before Other, so Other has no effect beside it. Two empty values count as
    // the same.
    if (constraint.Same) {
        return mine == theirs;
    }
    return !constraint.Other || mine != theirs;
}

// Whether the rule's conditions on the partner's side and the band fit the QSO, each that fits
// adding 1 to the score. The prefixes and working conditions are found only for a rule that
// states them; the first condition that fails ends the rule's turn.
bool TheirSideFits(const TScoringRule& rule, const TQsoProperties& qso, std::string_view band,
                   int& score) {
    const TCallPlace& mine = qso.MyPlace();
    const TCallPlace& theirs = qso.TheirPlace();
    // Absent passes without a point, so a rule's score counts only the conditions it states. After
    // a failure the score keeps the points added so far and must be discarded.
    const auto fits = [&](TFit fit) {
        score += fit == TFit::Fits ? 1 : 0;
        return fit != TFit::Fails;
    };
    return fits(TheirFit(rule.TheirContinent, theirs.Continent, mine.Continent)) &&
           fits(TheirFit(rule.TheirCountry, theirs.Country, mine.Country)) &&
           (rule.TheirPrefix.empty() ||
            fits(TheirFit(rule.TheirPrefix, qso.TheirPrefix(), qso.MyPrefix()))) &&
           fits(MyFit(rule.Bands, band)) &&
           (rule.TheirWorkingCondition.empty() ||
            fits(ConditionFit(rule.TheirWorkingCondition, qso.Their("working_condition"))));
}

} // namespace

int OwnSideScore(const TScoringRule& rule, const TQsoProperties& qso) {
    int score = 0;
    const auto fits = [&](TFit fit) {
        score += fit == TFit::Fits ? 1 : 0;
        return fit != TFit::Fails;
    };
    const TCallPlace& mine = qso.MyPlace();
    // The chain stops at the first failure, and -1 keeps a failed rule apart from one that states
    // no condition and scores 0.
    const bool all = fits(MyFit(rule.MyContinent, mine.Continent)) &&
                     fits(MyFit(rule.MyCountry, mine.Country)) &&
                     fits(MyFit(rule.MyPrefix, qso.MyPrefix())) &&
                     (rule.MyWorkingCondition.empty() ||
                      fits(ConditionFit(rule.MyWorkingCondition, qso.My("working_condition"))));
    return all ? score : -1;
}

std::vector<int> OwnSideScores(const std::vector<TScoringRule>& rules, const TQsoProperties& qso) {
    std::vector<int> scores;
    scores.reserve(rules.size());
    for (const TScoringRule& rule : rules) {
        scores.push_back(OwnSideScore(rule, qso));
    }
    return scores;
}

bool MayApplyAny(std::span<const TScoringRule* const> rules, const TQsoProperties& qso,
                 std::string_view band) {
    // The score is needed only for the call; the answer is whether one rule fits, and without
    // rules it is false.
    return std::any_of(rules.begin(), rules.end(), [&](const TScoringRule* rule) {
        int score = 0;
        return TheirSideFits(*rule, qso, band, score);
    });
}

TFit MyFit(const TValueList& list, std::string_view mine) {
    if (list.empty()) {
        return TFit::Absent;
    }
    if (mine.empty()) {
        return TFit::Fails;
    }
    // With [not, sp], "sp" is held by an excluding list, true against true, and fails; "dl" is not
    // held, false against true, and fits.
    return Holds(list, mine) != IsNotList(list) ? TFit::Fits : TFit::Fails;
}

TFit TheirFit(const TValueList& list, std::string_view theirs, std::string_view mine) {
    // With either side unknown neither word fits, so an unplaced call is not taken for a different
    // country.
    if (list.size() == 1 && (list.front() == "same" || list.front() == "other")) {
        if (theirs.empty() || mine.empty()) {
            return TFit::Fails;
        }
        return (theirs == mine) == (list.front() == "same") ? TFit::Fits : TFit::Fails;
    }
    return MyFit(list, theirs);
}

// Unlike MyFit, an empty condition is looked up like any other, so it fits a "not" list that
// doesn't name it.
TFit ConditionFit(const TValueList& list, std::string_view condition) {
    if (list.empty()) {
        return TFit::Absent;
    }
    return Holds(list, condition) != IsNotList(list) ? TFit::Fits : TFit::Fails;
}

void ApplyingRules(const std::vector<TScoringRule>& rules, std::span<const int> ownScores,
                   const TQsoProperties& qso, std::string_view band, bool mostRelevant,
                   std::vector<const TScoringRule*>& result) {
    result.clear();
    // A thread's room for the rules that apply, kept from QSO to QSO.
    thread_local std::vector<std::pair<const TScoringRule*, int>> applying;
    applying.clear();
    int best = 0;
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const TScoringRule& rule = rules[r];
        int score = ownScores[r];
        if (score < 0 || !TheirSideFits(rule, qso, band, score)) {
            continue;
        }
        if (!rule.Property.empty()) {
            if (qso.Their(rule.Property).empty()) {
                continue;
            }
            // Having the property at all earns the point, whatever its value.
            ++score;
        }
        if (!rule.PropertyConstraints.empty()) {
            const bool all = std::all_of(
                rule.PropertyConstraints.begin(), rule.PropertyConstraints.end(),
                [&](const TPropertyConstraint& constraint) {
                    return Matches(constraint, qso.My(constraint.Name), qso.Their(constraint.Name));
                });
            if (!all) {
                continue;
            }
            // The constraints earn one point together, however many the rule states.
            ++score;
        }
        score += rule.AdditionalWeight;
        applying.emplace_back(&rule, score);
        best = std::max(best, score);
    }
    // A single rule that scores 0 still applies, as the catch-all; several with a best of 0 cannot
    // be told apart, so none is given.
    if (best == 0 && applying.size() > 1) {
        return;
    }
    // A file has few rules: the best of a property is found among them each time.
    const auto bestOfProperty = [&](const std::string& property) {
        int bestOf = 0;
        for (const auto& [rule, score] : applying) {
            if (rule->Property == property) {
                bestOf = std::max(bestOf, score);
            }
        }
        return bestOf;
    };
    // Ties are all kept, in the rules' order. With scores of 3 for one property and 1 for another,
    // mostRelevant gives only the first rule, otherwise both. The pointers lead into rules, which
    // must outlive result.
    for (const auto& [rule, score] : applying) {
        if (score == (mostRelevant ? best : bestOfProperty(rule->Property))) {
            result.push_back(rule);
        }
    }
}

int RuleValue(const TScoringRule& rule, const TQsoProperties& qso) {
    if (rule.ValueOfProperty.empty()) {
        return rule.Value;
    }
    // A property that is missing or no whole number makes the rule worth 0, not its fixed Value.
    return WholeNumber(qso.Their(rule.ValueOfProperty)).value_or(0) * rule.Factor;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ContestRules.h"

#include <span>
#include <string_view>
#include <vector>

class TQsoProperties;

// How a value fares against one of a rule's lists.
enum class TFit : std::uint8_t { Absent, Fits, Fails };

// A value of the station's own side against a list: its values, or "[not, ...]" for any other.
// An empty value (a call the table cannot place) fits no list.
TFit MyFit(const TValueList& list, std::string_view mine);

// A value of the partner's side: as MyFit, and "[same]" or "[other]" against the station's own.
TFit TheirFit(const TValueList& list, std::string_view theirs, std::string_view mine);

// A working condition, where an empty one ("none") is a value like the others.
TFit ConditionFit(const TValueList& list, std::string_view condition);

// How many of the rule's conditions on the station's own side (continent, country, prefix,
// working condition) fit, or -1 where one fails: the same for every QSO of a log, so found once.
int OwnSideScore(const TScoringRule& rule, const TQsoProperties& qso);
// The same for each of the rules.
std::vector<int> OwnSideScores(const std::vector<TScoringRule>& rules, const TQsoProperties& qso);

// Whether any of the rules, whose own side fits, may apply to a QSO on band: whether its
// conditions on the partner's side and the band fit, whatever the QSO's other properties.
bool MayApplyAny(std::span<const TScoringRule* const> rules, const TQsoProperties& qso,
                 std::string_view band);

// The rules that apply to a QSO on band, the station's own side scored by ownScores (by
// OwnSideScores, in the rules' order), each scored by how many of its conditions it states
// (plus its additional_weight). Most relevant: those of the highest score; otherwise, for
// multipliers, those of the highest score among the rules of their property. None when several
// apply and none states a condition.
// Found into result, emptied first, so that its room serves QSO after QSO.
void ApplyingRules(const std::vector<TScoringRule>& rules, std::span<const int> ownScores,
                   const TQsoProperties& qso, std::string_view band, bool mostRelevant,
                   std::vector<const TScoringRule*>& result);

// A rule's value for the QSO: its value, or its value_of_property times its factor.
int RuleValue(const TScoringRule& rule, const TQsoProperties& qso);

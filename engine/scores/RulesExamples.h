// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ContestRules.h"
#include "ScoreLookup.h"

#include <cstddef>
#include <string>
#include <vector>

// Where an example of a rules file gives other figures than the rules do.
struct TExampleFailure {
    std::size_t Example = 0; // from 1, in the file's order
    std::size_t Line = 0;    // of the QSO in the file, or of the example for its totals
    std::string Qso;         // the QSO: "DL1ABC 40m cw"; empty for the totals
    std::string Differs;     // "punkty 3 zamiast 1", each figure that differs
};

// Scores each example's QSOs by the rules and lists what differs from what the example states:
// for each QSO its points, multipliers and repeat, and the example's totals. Empty when all agree.
std::vector<TExampleFailure> CheckRulesExamples(const TContestRules& rules,
                                                const TScoreLookup& lookup);

// One failure as a line to print: "sp-dx.yaml, wiersz 40, przykład 2, QSO DL1ABC 40m cw: punkty
// 3 zamiast 1."
std::string ExampleFailureText(const TContestRules& rules, const TExampleFailure& failure);

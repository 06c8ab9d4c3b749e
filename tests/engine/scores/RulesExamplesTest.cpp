// SPDX-License-Identifier: GPL-3.0-or-later

#include "RulesExamples.h"
#include "RulesFile.h"
#include "TableLookup.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(RulesExamples, EveryShippedRulesFileAgreesWithItsExamples) {
    const TTableLookup lookup;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZESTAWNIK_RULES_DIR)) {
        if (entry.path().extension() != ".yaml") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        const TContestRules rules = ReadRulesFile(entry.path());
        EXPECT_FALSE(rules.Examples.empty());
        for (const TExampleFailure& failure : CheckRulesExamples(rules, lookup)) {
            ADD_FAILURE() << ExampleFailureText(rules, failure);
        }
        ++files;
    }
    EXPECT_GE(files, 2);
}

TEST(RulesExamples, NamesEachQsoThatDiffersAndTheTotals) {
    const TContestRules rules =
        ParseRules("scoring:\n"
                   "  qsos:\n"
                   "    - {their_continent: [other], value: 3}\n"
                   "    - {their_continent: [same], value: 1}\n"
                   "  qso_band_rule: once_per_band\n"
                   "  multis: [{property: dxcc_entity, band_rule: once_per_band, value: 1}]\n"
                   "examples:\n"
                   "  - setup: {my_continent: eu, my_country: sp}\n"
                   "    qsos:\n"
                   "      - {their_call: q1aa, their_continent: na, their_country: k, band: 20m,\n"
                   "         mode: cw, points: 3, multis: 1}\n"
                   "      - {their_call: q2bb, their_continent: eu, their_country: dl, band: 20m,\n"
                   "         mode: cw, points: 3, multis: 1}\n"
                   "      - {their_call: q1aa, their_continent: na, their_country: k, band: 20m,\n"
                   "         mode: cw, points: 3, multis: 0}\n"
                   "    score: {qsos: 3, points: 7, multis: 2, total: 14}\n",
                   "zle.yaml");
    std::vector<std::string> lines;
    for (const TExampleFailure& failure : CheckRulesExamples(rules, TTableLookup{})) {
        lines.push_back(ExampleFailureText(rules, failure));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "zle.yaml, wiersz 12, przykład 1, QSO Q2BB 20m cw: punkty 1 zamiast 3.",
                         "zle.yaml, wiersz 14, przykład 1, QSO Q1AA 20m cw: powtórzone, a nie "
                         "powinno.",
                         "zle.yaml, wiersz 8, przykład 1, razem: punkty 4 zamiast 7, wynik 8 "
                         "zamiast 14.",
                     }));
}

} // namespace

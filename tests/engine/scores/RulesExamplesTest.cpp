// SPDX-License-Identifier: GPL-3.0-or-later

#include "RulesExamples.h"
#include "RulesFile.h"
#include "TableLookup.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The examples name their partners' countries themselves; the distances between the VHF
// examples' locators are the great-circle ones between the squares' centres (6371.291 km).
TTableLookup ExamplesLookup() {
    TTableLookup lookup;
    // The own locator is first in each key, the partner's second. The kilometres are left
    // unrounded, since the scoring does the rounding: 43.1714 counts as 44.
    lookup.Distances = {
        {{"JO55WW", "JO65FR"}, 43.1714},  {{"JO82LJ", "JO82MK"}, 7.3083},
        {{"JO82LJ", "JO83CA"}, 85.9263},  {{"JO82LJ", "JO81HT"}, 68.7460},
        {{"JO82LJ", "JO92AF"}, 75.9432},  {{"JO82LJ", "JO72GG"}, 164.7934},
        {{"JO82LJ", "JO91RS"}, 184.4188}, {{"JO82LJ", "KO02MD"}, 279.2062},
        {{"JO82LJ", "KN09JX"}, 378.8444},
    };
    return lookup;
}

TEST(RulesExamples, EveryShippedRulesFileAgreesWithItsExamples) {
    const TTableLookup lookup = ExamplesLookup();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZESTAWNIK_RULES_DIR)) {
        // Files of other kinds may lie in the folder; they are neither read nor counted.
        if (entry.path().extension() != ".yaml") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        const TContestRules rules = ReadRulesFile(entry.path());
        // Rules without examples would pass the loop below with nothing compared, so having none
        // is itself a failure.
        EXPECT_FALSE(rules.Examples.empty());
        for (const TExampleFailure& failure : CheckRulesExamples(rules, lookup)) {
            // The failure is not fatal, so one run lists all differences in all the files.
            ADD_FAILURE() << ExampleFailureText(rules, failure);
        }
        ++files;
    }
    // An empty folder would otherwise pass, as the loop would have nothing to check.
    EXPECT_GE(files, 7);
}

TEST(RulesExamples, NamesEachQsoThatDiffersAndTheTotals) {
    // The first QSO is right. The second is on the own continent and gives 1 point, not 3. The
    // third repeats Q1AA on 20m, though its 3 points say it should count.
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
    // The lookup can stay empty because the examples give each partner's continent and country.
    for (const TExampleFailure& failure : CheckRulesExamples(rules, TTableLookup{})) {
        lines.push_back(ExampleFailureText(rules, failure));
    }
    // A QSO is named by the line where its entry begins, and the totals by the line where the
    // example begins. Points are 3 + 1 + 0 = 4 and the score 4 x 2 = 8, against 7 and 14. The 3
    // QSOs and 2 multipliers agree, so the last message leaves them out.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "zle.yaml, wiersz 12, przykład 1, QSO Q2BB 20m cw: punkty 1 zamiast 3.",
                         "zle.yaml, wiersz 14, przykład 1, QSO Q1AA 20m cw: powtórzone, a nie "
                         "powinno.",
                         "zle.yaml, wiersz 8, przykład 1, razem: punkty 4 zamiast 7, wynik 8 "
                         "zamiast 14.",
                     }));
}

} // namespace

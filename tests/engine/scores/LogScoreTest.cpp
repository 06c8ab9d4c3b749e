// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogScore.h"
#include "RulesFile.h"
#include "TableLookup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Q5 and Q7 lie in different countries on one continent, so a Q5 station working a Q7 one meets
// another country but the same continent. Any other call, such as X9ZZ, finds no prefix here and
// stays unplaced.
TTableLookup Countries() {
    TTableLookup lookup;
    lookup.Prefixes = {{"Q5", {"sp", "eu", 15, 28, ""}}, {"Q7", {"dl", "eu", 14, 28, ""}}};
    return lookup;
}

// The exchange holds the received fields in the order in which the rules list them, and stays
// empty for rules without one. No check status is set here; tests that need one set it on the
// returned QSO.
TScoredQso Qso(const char* call, const char* band, std::vector<std::string> exchange = {}) {
    TScoredQso qso;
    qso.TheirCall = call;
    qso.Band = band;
    qso.Mode = "ssb";
    qso.TheirExchange = std::move(exchange);
    return qso;
}

// A VHF contest by kilometres: the distance, doubled on 70 cm, and 500 points a new square.
const char* const VhfRules =
    "identifier: Q-VHF\n"
    "exchange:\n"
    "  - fields: [[rst], [serial], [locator]]\n"
    "properties:\n"
    "  - {name: square, source: locator, expression: '^([A-R]{2}[0-9]{2})'}\n"
    "scoring:\n"
    "  qsos:\n"
    "    - {value_of_property: distance}\n"
    "    - {bands: [70cm], value_of_property: distance, factor: 2}\n"
    "  qso_band_rule: once_per_band\n"
    "  multis:\n"
    "    - {property: square, band_rule: once_per_band, bonus: 500}\n";

// The kilometres come from the lookup's table, so what is tested is the rounding, the factor and
// the bonus, not the geometry.
TEST(LogScore, ScoresDistanceInWholeKilometresRoundedUp) {
    TTableLookup lookup = Countries();
    // The own locator comes first in each key and the partner's second. 43.17 has to become 44,
    // while 4.0 is whole already and must not become 5. JO55WW to itself has no entry and is still
    // expected to give 1 point.
    lookup.Distances = {{{"JO55WW", "JO65FR"}, 43.17}, {{"JO55WW", "JO55WV"}, 4.0}};
    const TContestRules rules = ParseRules(VhfRules, "vhf.yaml");
    const TScoredStation station{"Q7AA", "", "", "JO55WW", {}};
    const std::vector<TScoredQso> qsos = {
        Qso("Q7BB", "2m", {"59", "001", "JO65FR"}),   // new square: 44 km and the bonus
        Qso("Q7CC", "2m", {"59", "002", "JO55WW"}),   // the same square and locator: 1 point
        Qso("Q7DD", "2m", {"59", "003", "JO55WV"}),   // exactly 4 km
        Qso("Q7BB", "70cm", {"59", "001", "JO65FR"}), // doubled, the square new on this band
        Qso("Q7EE", "2m", {"59", "004"}),             // no locator: no distance
    };
    const TLogScore score = ScoreLog(rules, station, qsos, lookup);
    // JO65, JO55 and, on 70 cm, JO65 again are new squares and bring 500 each; JO55WV lies in the
    // JO55 already worked on 2 m and brings none. On 70 cm the distance is rounded before it is
    // doubled: 2 x 44 = 88, where doubling first would give 86.34 and so 87.
    const int points[] = {44 + 500, 1 + 500, 4, 88 + 500, 0};
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(score.Qsos[i].Points, points[i]);
        EXPECT_EQ(score.Qsos[i].Multis, 0);
    }
    // 544 + 501 + 4 + 588 + 0 = 1637, the bonuses being part of the points.
    EXPECT_EQ(score.Total.Points, 1637);
    EXPECT_EQ(score.Bands.at("70cm").Points, 588);
    // These rules give bonuses but no multipliers, so the score is the points themselves and not
    // the points times zero.
    EXPECT_EQ(score.Score, 1637);
}

TEST(LogScore, ACallTheTableCannotPlaceScoresByTheRulesThatNeedNoCountry) {
    // The rules overlap on purpose. The first has no condition and fits any QSO; the other three
    // each ask for one thing about the partner's place, so none of them outranks another when two
    // fit.
    const TContestRules rules = ParseRules("scoring:\n"
                                           "  qsos:\n"
                                           "    - {value: 1}\n"
                                           "    - {their_country: [same], value: 2}\n"
                                           "    - {their_country: [not, sp], value: 5}\n"
                                           "    - {their_continent: [eu], value: 3}\n"
                                           "  multis:\n"
                                           "    - {property: dxcc_entity, value: 1}\n",
                                           "r.yaml");
    const TScoredStation station{"Q5AA", "", "", "", {}};
    // Q5BB shares the station's country, so "same" (2 points) and the continent (3 points) both
    // fit. X9ZZ matches no prefix, which leaves only the rule without a condition.
    const std::vector<TScoredQso> qsos = {Qso("Q5BB", "20m"), Qso("X9ZZ", "20m")};
    const TLogScore score = ScoreLog(rules, station, qsos, Countries());
    // A Polish partner: the same country and continent tie, and disagree on the points.
    EXPECT_EQ(score.Qsos[0].Points, 0);
    // No points does not mean no place: the flag tells a QSO whose rules disagree from one whose
    // call the table does not know.
    EXPECT_TRUE(score.Qsos[0].Placed);
    EXPECT_EQ(score.Qsos[0].Multis, 1);
    // Unplaced: neither "same", "not sp" nor a continent fits; no country is no multiplier.
    EXPECT_EQ(score.Qsos[1].Points, 1);
    EXPECT_FALSE(score.Qsos[1].Placed);
    EXPECT_EQ(score.Qsos[1].Multis, 0);
}

// The same ten QSOs are scored twice, with the costs written in the rules and without a checking
// section, so the two columns of results differ only by the costs.
TEST(LogScore, CostsEachStatusOfTheCheck) {
    // A QSO is worth 2 points and each new call is one multiplier, so a QSO's worth is the same in
    // all rows before its status is applied.
    const std::string scoring = "scoring:\n"
                                "  qsos:\n"
                                "    - {value: 2}\n"
                                "  qso_band_rule: once_per_band\n"
                                "  multis:\n"
                                "    - {property: their_call, band_rule: once, value: 1}\n";
    const std::string checking = "checking:\n"
                                 "  costs:\n"
                                 "    not_in_log: {penalty: 1}\n"
                                 "    busted_call: {penalty: 2}\n"
                                 "    unique: count\n"
                                 "    no_log: {count_if_in_logs: 3}\n"
                                 "    dupe: remove\n"
                                 "    outside_period: remove\n"
                                 "    exchange_error: {points: 1}\n"
                                 "    clock_offset: count\n";
    // With 2 points a QSO, a penalty of 1 gives -2 and a penalty of 2 gives -4, the QSO's own
    // points being lost as well. An exchange error leaves the 1 point named in its cost. For
    // no_log the call has to be in at least 3 logs: Q7EE with 3 keeps its points, Q7FF with 2 gets
    // none.
    const struct {
        const char* Call;
        std::optional<TCheckStatus> Status;
        int CallInLogs;
        int Added;          // with the costs above
        bool Multiplier;    // with the costs above
        int AddedByDefault; // without a checking section
    } cases[] = {
        {"Q7AA", std::nullopt, 0, 2, true, 2},
        {"Q7BB", TCheckStatus::NotInLog, 0, -2, false, 0},
        {"Q7CC", TCheckStatus::BustedCall, 0, -4, false, 0},
        {"Q7DD", TCheckStatus::Unique, 0, 2, true, 0},
        {"Q7EE", TCheckStatus::NoLog, 3, 2, true, 2},
        {"Q7FF", TCheckStatus::NoLog, 2, 0, false, 2},
        {"Q7GG", TCheckStatus::Dupe, 0, 0, false, 0},
        {"Q7HH", TCheckStatus::OutsidePeriod, 0, 0, false, 0},
        {"Q7II", TCheckStatus::ExchangeError, 0, 1, true, 2},
        {"Q7JJ", TCheckStatus::ClockOffset, 0, 2, true, 2},
    };
    std::vector<TScoredQso> qsos;
    for (const auto& c : cases) {
        // The calls are all different, so the once-per-band rule makes no duplicates and a row's
        // result comes from its status alone.
        TScoredQso qso = Qso(c.Call, "80m");
        qso.Status = c.Status;
        qso.CallInLogs = c.CallInLogs;
        qsos.push_back(qso);
    }
    const TScoredStation station{"Q5AA", "", "", "", {}};
    const TLogScore costed =
        ScoreLog(ParseRules(scoring + checking, "c.yaml"), station, qsos, Countries());
    // Without the checking section a call not in the log, a busted one, a unique, a dupe and a QSO
    // outside the period add 0 and cost nothing more; the other statuses leave the full 2 points.
    const TLogScore byDefault = ScoreLog(ParseRules(scoring, "d.yaml"), station, qsos, Countries());
    int multis = 0;
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        SCOPED_TRACE(cases[i].Call);
        EXPECT_EQ(costed.Qsos[i].Added, cases[i].Added);
        EXPECT_EQ(costed.Qsos[i].Counts, cases[i].Multiplier);
        EXPECT_EQ(byDefault.Qsos[i].Added, cases[i].AddedByDefault);
        multis += cases[i].Multiplier ? 1 : 0;
    }
    // The terms are the rows that add or take points, in table order; the three rows that add 0
    // are left out. The sum is 3.
    EXPECT_EQ(costed.Total.Points, 2 - 2 - 4 + 2 + 2 + 1 + 2);
    EXPECT_EQ(costed.Total.Multis, multis);
    // Each counted QSO brings a new call, so the counted QSOs are as many as the multipliers: 5,
    // from Q7AA, Q7DD, Q7EE, Q7II and Q7JJ.
    EXPECT_EQ(costed.Total.CountedQsos, multis);
    // QSOs that were removed or penalised still belong to the number of QSOs; only the counted
    // ones leave them out.
    EXPECT_EQ(costed.Total.Qsos, 10);
    // 3 points x 5 multipliers = 15. The wide type matches that of the score.
    EXPECT_EQ(costed.Score, std::int64_t{3} * multis);
}

TEST(LogScore, ARemovedQsoLeavesItsCallAndMultiplierToTheNextOne) {
    const TContestRules rules = ParseRules("scoring:\n"
                                           "  qsos: [{value: 1}]\n"
                                           "  qso_band_rule: once_per_band\n"
                                           "  multis: [{property: dxcc_entity, value: 1}]\n",
                                           "r.yaml");
    // The same call on the same band three times: only the order and the status can decide which
    // of them counts.
    std::vector<TScoredQso> qsos = {Qso("Q7AA", "40m"), Qso("Q7AA", "40m"), Qso("Q7AA", "40m")};
    // The first QSO loses its credit, so it must not use up the call on 40m or the country. The
    // second then counts as the first contact, and the third is a duplicate of the second.
    qsos[0].Status = TCheckStatus::NotInLog;
    const TLogScore score = ScoreLog(rules, {"Q5AA", "", "", "", {}}, qsos, Countries());
    EXPECT_FALSE(score.Qsos[1].Duplicate);
    EXPECT_EQ(score.Qsos[1].Multis, 1);
    EXPECT_TRUE(score.Qsos[2].Duplicate);
    // 0 + 1 + 0: without a checking section the QSO not in the log costs nothing beyond its own
    // point.
    EXPECT_EQ(score.Total.Points, 1);
    EXPECT_EQ(score.Total.Multis, 1);
}

TEST(LogScore, AZoneSentWithALeadingZeroIsTheSameZone) {
    // Zones are sent as "05" as often as "5": one multiplier, and the own zone's 1 point.
    const TContestRules rules =
        ParseRules("exchange:\n"
                   "  - fields: [[rst], [itu_zone]]\n"
                   "scoring:\n"
                   "  qsos:\n"
                   "    - {property_constraints: [{name: itu_zone, same: true}], value: 1}\n"
                   "    - {property_constraints: [{name: itu_zone, other: true}], value: 3}\n"
                   "  qso_band_rule: once_per_band\n"
                   "  multis: [{property: itu_zone, band_rule: once_per_band, value: 1}]\n",
                   "z.yaml");
    // The four texts are only two zones, 28 and 8, each sent once with a leading zero and once
    // without.
    const std::vector<TScoredQso> qsos = {
        Qso("Q7AA", "20m", {"59", "28"}), Qso("Q7BB", "20m", {"59", "028"}),
        Qso("Q7CC", "20m", {"59", "08"}), Qso("Q7DD", "20m", {"59", "8"})};
    // The own zone is given with a zero too, so "28" can equal it only if both sides are compared
    // without leading zeros.
    const TLogScore score =
        ScoreLog(rules, {"Q5AA", "", "", "", {{"itu_zone", "028"}}}, qsos, Countries());
    // Zone 28 is the own one and gives 1 point, zone 8 is another and gives 3. In each pair the
    // second spelling brings no new multiplier.
    const int points[] = {1, 1, 3, 3};
    const int multis[] = {1, 0, 1, 0};
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        SCOPED_TRACE(qsos[i].TheirCall);
        EXPECT_EQ(score.Qsos[i].Points, points[i]);
        EXPECT_EQ(score.Qsos[i].Multis, multis[i]);
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountryLookup.h"
#include "CountryFile.h"
#include "LogScore.h"
#include "RulesFile.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

// Invented stations in the file's form: Q5 in Poland, Q1XX placed in Germany by its exact call,
// Q land in North America with Q7 an island of the WAE list alone.
constexpr std::string_view Fixture =
    "Poland:                   15:  28:  EU:   52.28:   -18.67:    -1.0:  SP:\n"
    "    Q5,SP;\n"
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DL,=Q1XX;\n"
    "Q Land:                   05:  08:  NA:   37.60:    91.87:     5.0:  Q:\n"
    "    Q;\n"
    "Q Island:                 33:  37:  AF:   35.67:   -12.67:    -1.0:  *Q7:\n"
    "    Q7;\n";

TScoredQso Qso(const char* call, const char* band, std::vector<std::string> exchange) {
    TScoredQso qso;
    qso.TheirCall = call;
    qso.Band = band;
    qso.Mode = "cw";
    qso.TheirExchange = std::move(exchange);
    return qso;
}

} // namespace

TEST(CountryLookup, PlacesCallsByTheCountryFile) {
    const TCountryLookup lookup(ParseCountryTable(Fixture, "cty.dat"));
    const std::optional<TCallPlace> polish = lookup.Place("q5aa/p");
    ASSERT_TRUE(polish);
    EXPECT_EQ(polish->Country, "sp");
    EXPECT_EQ(polish->Continent, "eu");
    EXPECT_EQ(polish->CqZone, 15);
    EXPECT_EQ(polish->ItuZone, 28);
    EXPECT_EQ(polish->DxccEntity, "");
    const std::optional<TCallPlace> island = lookup.Place("Q7AA");
    ASSERT_TRUE(island);
    EXPECT_EQ(island->Country, "q7");
    EXPECT_EQ(island->DxccEntity, "q");
    EXPECT_FALSE(lookup.Place("ZZ1AA"));
    EXPECT_EQ(lookup.WpxPrefix("Q1AA/3"), "Q3");
    EXPECT_NEAR(*lookup.DistanceKm("JO55WW", "JO65FR"), 43.17, 0.005);
    EXPECT_FALSE(lookup.DistanceKm("JO55WW", "XX"));
}

// The island counts as its WAE country where the rules compare countries, and as the DXCC
// entity it belongs to where they count DXCC entities.
TEST(CountryLookup, ScoresALogByTheCountriesItsCallsAreIn) {
    const TCountryLookup lookup(ParseCountryTable(Fixture, "cty.dat"));
    const TContestRules rules = ParseRules("exchange:\n"
                                           "  - fields: [[rst], [locator]]\n"
                                           "scoring:\n"
                                           "  qsos:\n"
                                           "    - {bands: [20m], value: 1}\n"
                                           "    - {bands: [20m], their_country: [q7], value: 5}\n"
                                           "    - {bands: [20m], their_continent: [other],\n"
                                           "       their_country: [not, q7], value: 3}\n"
                                           "    - {bands: [2m], value_of_property: distance}\n"
                                           "  multis:\n"
                                           "    - {property: dxcc_entity, value: 1}\n",
                                           "r.yaml");
    const TScoredStation station{"Q5AA", "", "", "JO55WW", {}};
    const std::vector<TScoredQso> qsos = {
        Qso("Q7AA", "20m", {"599"}),         // the island: 5 points, DXCC entity q
        Qso("Q1AA", "20m", {"599"}),         // Q land: 3 points, q already counted
        Qso("Q1XX", "20m", {"599"}),         // Germany by its exact call: 1 point, dl
        Qso("ZZ1AA", "20m", {"599"}),        // unplaced: the rule needing no country
        Qso("Q5BB", "2m", {"59", "JO65FR"}), // 43.17 km: 44 points, sp
    };
    const TLogScore score = ScoreLog(rules, station, qsos, lookup);
    const int points[] = {5, 3, 1, 1, 44};
    const int multis[] = {1, 0, 1, 0, 1};
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        SCOPED_TRACE(qsos[i].TheirCall);
        EXPECT_EQ(score.Qsos[i].Points, points[i]);
        EXPECT_EQ(score.Qsos[i].Multis, multis[i]);
    }
    EXPECT_FALSE(score.Qsos[3].Placed);
    EXPECT_EQ(score.Score, 54 * 3);
}

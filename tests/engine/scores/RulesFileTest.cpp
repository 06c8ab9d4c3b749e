// SPDX-License-Identifier: GPL-3.0-or-later

#include "RulesFile.h"
#include "RulesBands.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The message ParseRules throws for text, or "" when it reads.
std::string Refusal(const std::string& text, const std::string& fileName = "wpx.yaml") {
    // Only the rules' own error is turned into text. Any other exception goes through and fails
    // the test, so it cannot pass for a refusal.
    try {
        ParseRules(text, fileName);
    } catch (const TRulesError& failure) {
        return failure.what();
    }
    return "";
}

TEST(RulesFile, RefusesQtcsNamingTheFileAndTheLine) {
    const std::string text = "identifier: CQ-WPX-CW\n"
                             "name: WPX\n"
                             "modes: [cw]\n"
                             "bands: [80m, 40m]\n"
                             "exchange:\n"
                             "  - fields:\n"
                             "      - [rst]\n"
                             "      - [serial]\n"
                             "scoring:\n"
                             "  qsos:\n"
                             "    - value: 1\n"
                             "  qtcs:\n"
                             "    - value: 1\n";
    EXPECT_EQ(Refusal(text), "Nieznany klucz 'qtcs' w pliku zasad wpx.yaml, wiersz 12.");
}

TEST(RulesFile, RefusesMisspeltKeysWhereverTheyStand) {
    const struct {
        const char* Name;
        std::string Text;
        std::string Message;
    } cases[] = {
        {"top level", "name: x\nbandchange_rules: []\n",
         "Nieznany klucz 'bandchange_rules' w pliku zasad r.yaml, wiersz 2."},
        {"scoring rule", "scoring:\n  qsos:\n    - their_contient: [eu]\n      value: 1\n",
         "Nieznany klucz 'their_contient' w pliku zasad r.yaml, wiersz 3."},
        {"exchange", "exchange:\n  - additional_weigth: 1\n",
         "Nieznany klucz 'additional_weigth' w pliku zasad r.yaml, wiersz 2."},
        {"property constraint",
         "scoring:\n  qsos:\n    - property_constraints:\n        - {name: x, sam: true}\n",
         "Nieznany klucz 'sam' w pliku zasad r.yaml, wiersz 4."},
        {"example QSO", "examples:\n  - qsos:\n      - {their_call: q1aa, point: 1}\n",
         "Nieznany klucz 'point' w pliku zasad r.yaml, wiersz 3."},
        {"a section read for nothing", "breaks:\n  - {operator_mode: single, lenght: 1h}\n",
         "Nieznany klucz 'lenght' w pliku zasad r.yaml, wiersz 2."},
        {"checking", "checking:\n  costs:\n    not_in_logs: remove\n",
         "Nieznany klucz 'not_in_logs' w pliku zasad r.yaml, wiersz 3."},
        {"count_if_in_logs only for no_log",
         "checking:\n  costs:\n    unique: {count_if_in_logs: 3}\n",
         "Nieznany klucz 'count_if_in_logs' w pliku zasad r.yaml, wiersz 3."},
        {"number expected", "scoring:\n  qsos:\n    - value: trzy\n",
         "Zła wartość klucza 'value' w pliku zasad r.yaml, wiersz 3."},
        {"band rule", "scoring:\n  qso_band_rule: per_band\n",
         "Zła wartość klucza 'qso_band_rule' w pliku zasad r.yaml, wiersz 2."},
        {"cost word", "checking:\n  costs:\n    dupe: drop\n",
         "Zła wartość klucza 'dupe' w pliku zasad r.yaml, wiersz 3."},
        {"period form", "checking:\n  period: {start: 2026-03-01 07:00}\n",
         "Zła wartość klucza 'start' w pliku zasad r.yaml, wiersz 2."},
    };
    // The key is checked against the place where it stands: count_if_in_logs is refused under
    // unique, although no_log accepts it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Refusal(c.Text, "r.yaml"), c.Message);
    }
}

TEST(RulesFile, YamlErrorNamesFileLineAndColumn) {
    const std::string message = Refusal("name: x\nbands: [80m, 40m\nmodes: [cw]\n", "zle.yaml");
    // Only the beginning is compared, so the test does not depend on the column or on the parser's
    // own words after it.
    EXPECT_TRUE(message.starts_with("Błąd YAML w pliku zasad zle.yaml, wiersz 3, kolumna "))
        << message;
}

TEST(RulesFile, ReadsTheCheckingSection) {
    // All eight statuses get a cost, and between them they use each form it can take in these
    // tests: a word, a penalty, points and a threshold of logs.
    const TContestRules rules = ParseRules("checking:\n"
                                           "  period: {start: 2026-03-01T07:00, end: "
                                           "2026-03-01T10:59}\n"
                                           "  time_window: 3\n"
                                           "  repeat: 30\n"
                                           "  costs:\n"
                                           "    not_in_log: {penalty: 1}\n"
                                           "    busted_call: {penalty: 2}\n"
                                           "    unique: count\n"
                                           "    no_log: {count_if_in_logs: 10}\n"
                                           "    dupe: remove\n"
                                           "    outside_period: remove\n"
                                           "    exchange_error: {points: 1}\n"
                                           "    clock_offset: count\n",
                                           "c.yaml");
    // A fatal check, because the next line reads through the optional.
    ASSERT_TRUE(rules.Checking);
    const TCheckingRules& checking = *rules.Checking;
    // The period stays text in the form of the file; it is not turned into a time here.
    EXPECT_EQ(checking.PeriodStart, "2026-03-01T07:00");
    EXPECT_EQ(checking.PeriodEnd, "2026-03-01T10:59");
    EXPECT_EQ(checking.TimeWindow, 3);
    EXPECT_EQ(checking.Repeat, 30);
    using K = TStatusCost::TKind;
    // N is 0 for the costs written as a bare word, which have no number; for the others it is the
    // number in the braces.
    const struct {
        TCheckStatus Status;
        K Kind;
        int N;
    } costs[] = {
        {TCheckStatus::NotInLog, K::Penalty, 1},     {TCheckStatus::BustedCall, K::Penalty, 2},
        {TCheckStatus::Unique, K::Count, 0},         {TCheckStatus::NoLog, K::CountIfInLogs, 10},
        {TCheckStatus::Dupe, K::Remove, 0},          {TCheckStatus::OutsidePeriod, K::Remove, 0},
        {TCheckStatus::ExchangeError, K::Points, 1}, {TCheckStatus::ClockOffset, K::Count, 0},
    };
    for (const auto& cost : costs) {
        SCOPED_TRACE(static_cast<int>(cost.Status));
        // The costs are indexed by the status's numeric value, so the order of the statuses and
        // the size of this array belong together. Each entry is optional, which is why it is
        // tested before it is read.
        const auto& read = checking.Costs[static_cast<std::size_t>(cost.Status)];
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Kind, cost.Kind);
        EXPECT_EQ(read->N, cost.N);
    }
    // Rules without the section give no checking rules at all, which a caller can tell from a
    // section that is present.
    EXPECT_FALSE(ParseRules("name: x\n", "c.yaml").Checking);
}

TEST(RulesFile, ReadsRulesWithTheirMeaning) {
    // The rule for the points is spread over two lines and mixes upper and lower case, to show
    // that neither changes its meaning.
    const TContestRules rules =
        ParseRules("identifier: Q-VHF\n"
                   "bands: [2m, 432, 1.2G, 10G]\n"
                   "scoring:\n"
                   "  qsos:\n"
                   "    - {their_country: [not, SP], bands: [70CM], value_of_property: distance,\n"
                   "       factor: 2}\n"
                   "  qso_band_rule: once_per_band\n"
                   "  multis:\n"
                   "    - {property: square, band_rule: once_per_band, bonus: 500}\n"
                   "  multi_operation: add\n",
                   "v.yaml");
    // Bands may be written as a wavelength or as a frequency and are stored as the wavelength: 432
    // is 70cm, 1.2G is 23cm and 10G is 3cm. Their order is kept.
    EXPECT_EQ(rules.Bands, (TValueList{"2m", "70cm", "23cm", "3cm"}));
    // Fatal, since front() on an empty list is undefined.
    ASSERT_EQ(rules.QsoRules.size(), 1U);
    const TScoringRule& points = rules.QsoRules.front();
    // The word "not" stays in the list as its first element, and the country is lower-cased.
    EXPECT_EQ(points.TheirCountry, (TValueList{"not", "sp"}));
    EXPECT_EQ(points.Bands, (TValueList{"70cm"}));
    EXPECT_EQ(points.ValueOfProperty, "distance");
    EXPECT_EQ(points.Factor, 2);
    EXPECT_EQ(points.Line, 5U);
    EXPECT_EQ(rules.QsoBandRule, TBandRule::OncePerBand);
    ASSERT_EQ(rules.MultiRules.size(), 1U);
    EXPECT_EQ(rules.MultiRules.front().Bonus, 500);
    // A rule that gives only a bonus has a value of 0 and so adds no multiplier, only points.
    EXPECT_EQ(rules.MultiRules.front().Value, 0);
    EXPECT_EQ(rules.MultiOperation, TMultiOperation::Add);
}

TEST(RulesBands, NamesBandsAndModesAsTheRulesDo) {
    // A number without a unit is a frequency in MHz and one with G is in GHz. So "70" is the 4m
    // band and not 70cm, which is "432".
    const std::pair<const char*, const char*> bands[] = {
        {"80M", "80m"},   {"50", "6m"},     {"70", "4m"},    {"144", "2m"},   {"432", "70cm"},
        {"1.2G", "23cm"}, {"2.3G", "13cm"}, {"3.4G", "9cm"}, {"5.7G", "6cm"}, {"10G", "3cm"},
    };
    for (const auto& [code, name] : bands) {
        EXPECT_EQ(RulesBandName(code), name) << code;
    }
    // Several codes may lead to one name: PH and USB are both ssb, while FM keeps a name of its
    // own.
    const std::pair<const char*, const char*> modes[] = {
        {"CW", "cw"}, {"PH", "ssb"},  {"USB", "ssb"},
        {"FM", "fm"}, {"RY", "rtty"}, {"DG", "digital"},
    };
    for (const auto& [code, name] : modes) {
        EXPECT_EQ(RulesModeName(code), name) << code;
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later

// EDI logs in the QSO check: their records as QSOs, a station's log for each band.

#include "CheckFolder.h"

#include "crosscheck/CheckTexts.h"
#include "crosscheck/EntrantReport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Runs small folders of EDI logs, some with Cabrillo logs beside them, through CheckInputOf and
// CrossCheck and compares the verdicts with expected ones. Verdicts are read by position: the
// first number given to Statuses, Flags or OtherOf is the log's place in the folder, and the
// second one of OtherOf is the QSO's place in that log, so reordering a case's logs or records
// changes what must be expected. The tests go from matching records, bands and modes to unreadable
// records, and then to which of a station's logs is checked and how it is named.
TEST(EdiCheck, RecordsOfOneBandMatchAndTheirExchangesAreComparedBothWays) {
    // Q1AA miscopies Q3CC's number, Q3CC Q1AA's locator; the sent exchange holds the header's
    // exchange and locator, so Q2BB's right copy of them is no difference.
    const TCheckInput input = CheckInputOf({
        EdiLog("q1aa.edi", "Q1AA", "144 MHz",
               {Record("0700", "Q2BB", "59;001;59;001;;JO92BB"),
                Record("0710", "q3cc", "59;002;59;007;;JO93CC")},
               {"PWWLo=JO91AA", "PExch=WA"}),
        EdiLog("q2bb.edi", "Q2BB", "144MHZ", {Record("0701", "Q1AA", "59;001;59;001;WA;JO91AA")},
               {"PWWLo=JO92BB"}),
        EdiLog("q3cc.edi", "Q3CC", "144", {Record("0710", "Q1AA", "59;005;59;002;wa;JO91AB")},
               {"PWWLo=JO93CC"}),
    });
    const TCheckResult result = CrossCheck(input, {});
    // Differing exchanges do not cost a QSO its confirmation; they show up in the flags alone. The
    // three spellings of the band and the lower-case q3cc must not prevent a match either.
    EXPECT_EQ(Statuses(input, result, 0), (TWords{Confirmed, Confirmed}));
    EXPECT_EQ(Statuses(input, result, 1), (TWords{Confirmed}));
    EXPECT_EQ(Statuses(input, result, 2), (TWords{Confirmed}));
    EXPECT_EQ(OtherOf(input, result, 0, 0), "q2bb.edi:6");
    EXPECT_EQ(OtherOf(input, result, 1, 0), "q1aa.edi:7");
    // In the second QSO Q1AA received 007 where Q3CC sent 005, and Q3CC received JO91AB where Q1AA
    // sent JO91AA, so both directions differ. Q3CC's record has the same two differences seen from
    // the other side, hence the same text for log 2.
    EXPECT_EQ(Flags(input, result, 0),
              (TWords{"", "różna wymiana odebrana, różna wymiana nadana"}));
    EXPECT_EQ(Flags(input, result, 1), (TWords{""}));
    EXPECT_EQ(Flags(input, result, 2), (TWords{"różna wymiana odebrana, różna wymiana nadana"}));
}

TEST(EdiCheck, ACabrilloLineAndAnEdiRecordOfOneQsoAgree) {
    // The Cabrillo line spells out the sent locator, while the EDI log has its own in PWWLo. The
    // empty exchange field between number and locator must count as nothing, or the two would
    // differ. The times are a minute apart and still match.
    const TCheckInput input = CheckInputOf({
        {"q2bb.log",
         "Q2BB",
         {"QSO: 144 PH 2026-03-01 0700 Q2BB 59 001 JO92BB Q1AA 59 004 JO91AA",
          "QSO: 432 PH 2026-03-01 0800 Q2BB 59 002 JO92BB Q1AA 59 005 JO91AA"}},
        EdiLog("q1aa.edi", "Q1AA", "144 MHz", {Record("0701", "Q2BB", "59;004;59;001;;JO92BB")},
               {"PWWLo=JO91AA"}),
    });
    const TCheckResult result = CrossCheck(input, {});
    // Q1AA sent no 432 MHz log, but it sent a log: its call is no unique one.
    EXPECT_EQ(Statuses(input, result, 0), (TWords{Confirmed, NoLog}));
    EXPECT_EQ(Flags(input, result, 0), (TWords{"", ""}));
    EXPECT_EQ(Statuses(input, result, 1), (TWords{Confirmed}));
    EXPECT_EQ(Flags(input, result, 1), (TWords{""}));
}

// Most EDI loggers leave the received exchange empty where a contest has none: the header's
// "PExch" is compared only with a copy of it.
TEST(EdiCheck, TheOwnExchangeIsComparedOnlyWithAReceivedExchange) {
    // Q2BB's record, then the flags expected on Q1AA's. Q1AA writes 01 and 4 for the 001 and 004
    // of Q2BB, so leading zeros must not count. The last case has 018 for 01: an empty received
    // exchange excuses the missing KR, but not a wrong number.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"59;004;59;001;;JO91AA", ""},
        {"59;004;59;001;KR;JO91AA", ""},
        {"59;004;59;001;KP;JO91AA", "różna wymiana nadana"},
        {"59;004;59;018;;JO91AA", "różna wymiana nadana"},
    };
    for (const auto& [theirs, flags] : cases) {
        SCOPED_TRACE(theirs);
        const TCheckInput input = CheckInputOf({
            EdiLog("q1aa.edi", "Q1AA", "144 MHz", {Record("0700", "Q2BB", "59;01;59;4;;JO92BB")},
                   {"PWWLo=JO91AA", "PExch=KR"}),
            EdiLog("q2bb.edi", "Q2BB", "144 MHz", {Record("0700", "Q1AA", theirs)},
                   {"PWWLo=JO92BB"}),
        });
        EXPECT_EQ(Flags(input, CrossCheck(input, {}), 0), TWords{std::string(flags)});
    }
}

TEST(EdiCheck, BandsAndModeCodesAgainstCabrilloAndEdiLogs) {
    // The last two fields tell a conflict of modes from one of bands: AnyMode lifts the first and
    // leaves the second. Code 2 against PH on 144 is false, then true; 144 MHz against 432 is
    // false both times.
    struct TCase {
        std::string_view Band; // Q1AA's EDI log's
        std::string_view Mode; // its record's code
        bool TheirsEdi;        // Q2BB's log: EDI, or Cabrillo
        std::string_view TheirBand;
        std::string_view TheirMode;
        bool Matches;
        bool MatchesWithAnyMode;
    };
    const TCase cases[] = {
        {"144 MHz", "1", false, "144", "PH", true, true},
        {"144 MHz", "1", false, "144300", "USB", true, true},
        {"144 MHz", "2", false, "144050", "CW", true, true},
        {"144 MHz", "5", false, "144", "FM", true, true},
        {"144 MHz", "7", false, "144", "RY", true, true},
        {"144 MHz", "2", false, "144", "PH", false, true},
        {"144 MHz", "9", false, "144", "PH", false, true},
        {"144 MHz", "1", false, "432", "PH", false, false},
        {"432 MHz", "6", false, "432", "FM", true, true},
        {"1,3 GHz", "2", false, "1.2G", "CW", true, true},
        {"10 GHz", "1", false, "10G", "PH", true, true},
        {"144 MHz", "6", true, "144MHz", "1", true, true},
        {"144 MHz", "2", true, "144", "1", false, true},
        {"144 MHz", "3", true, "2m", "3", true, true},
        {"144 MHz", "3", true, "144", "4", false, true},
        {"122 GHz", "1", true, "122GHZ", "1", true, true},
        {"122 GHz", "1", true, "134 GHz", "1", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Band) + " " + std::string(c.Mode) + " against " +
                     std::string(c.TheirBand) + " " + std::string(c.TheirMode));
        // Q2BB's side is the same QSO at the same minute with the same numbers in either format,
        // so band and mode alone decide the outcome.
        const TTestLog theirs =
            c.TheirsEdi
                ? EdiLog("q2bb.edi", "Q2BB", c.TheirBand,
                         {Record("0700", "Q1AA", "59;001;59;001;;", c.TheirMode)})
                : TTestLog{"q2bb.log",
                           "Q2BB",
                           {"QSO: " + std::string(c.TheirBand) + " " + std::string(c.TheirMode) +
                            " 2026-03-01 0700 Q2BB 59 001 Q1AA 59 001"}};
        const TCheckInput input = CheckInputOf({
            EdiLog("q1aa.edi", "Q1AA", c.Band, {Record("0700", "Q2BB", "59;001;59;001;;", c.Mode)}),
            theirs,
        });
        // An EDI log of another band is no log of Q2BB's for the QSO's band.
        const std::string& unmatched = c.TheirsEdi && !c.MatchesWithAnyMode ? NoLog : NotInLog;
        EXPECT_EQ(Statuses(input, CrossCheck(input, {}), 0)[0], c.Matches ? Confirmed : unmatched);
        TCheckOptions anyMode;
        anyMode.AnyMode = true;
        EXPECT_EQ(Statuses(input, CrossCheck(input, anyMode), 0)[0],
                  c.MatchesWithAnyMode ? Confirmed : unmatched);
    }
}

TEST(EdiCheck, ARecordThatCannotBeReadIsAnUnreadableLineOfItsNumber) {
    const TCheckInput input = CheckInputOf({
        {"q1aa.edi",
         "Q1AA",
         {"[REG1TEST;1]", "PCall=Q1AA", "PBand=144 MHz", "[QSORecords;5]", Record("0700", "Q2BB"),
          "", "261301;0710;Q2BB;1;59;002;59;002;;", "260301;0760;Q2BB;1;59;003;59;003;;",
          "260301;0720;;1;59;004;59;004;;", "[END;Q1AA]", "260301;0730;Q2BB;1;59;005;59;005;;"}},
        EdiLog("q2bb.edi", "Q2BB", "144 MHz", {Record("0700", "Q1AA")}),
    });
    const TCheckResult result = CrossCheck(input, {});
    // Neither the blank line nor a line after the records' section is a record.
    EXPECT_EQ(Statuses(input, result, 0), (TWords{Confirmed, Unreadable, Unreadable, Unreadable}));
    std::vector<std::uint32_t> lines;
    for (std::uint32_t q = 0; q < input.Logs()[0].Count; ++q) {
        lines.push_back(input.Qsos()[q].Line);
    }
    EXPECT_EQ(lines, (std::vector<std::uint32_t>{5, 7, 8, 9}));
}

TEST(EdiCheck, AStationsLogsOfTwoBandsAreBothCheckedEachForItsBand) {
    const TCheckInput input = CheckInputOf({
        EdiLog("q1aa-144.edi", "Q1AA", "144 MHz",
               {Record("0700", "Q2BB"), Record("0705", "Q9ZZ"), Record("0710", "Q3CC")}),
        EdiLog("q1aa-432.edi", "Q1AA", "432 MHz",
               {Record("0800", "Q2BB"), Record("0805", "Q9ZZ"), Record("0810", "Q3CC")}),
        {"q2bb.log",
         "Q2BB",
         {"QSO: 432 PH 2026-03-01 0800 Q2BB 59 001 Q1AA 59 001",
          "QSO: 144 PH 2026-03-01 0700 Q2BB 59 001 Q1AA 59 001"}},
        EdiLog("q3cc.edi", "Q3CC", "432 MHz", {Record("0810", "Q1AA")}),
    });
    const TCheckResult result = CrossCheck(input, {});
    // Two logs of one call are copies of each other only if they share a band, so here neither
    // takes the other's place.
    EXPECT_TRUE(result.Logs[0].Checked);
    EXPECT_TRUE(result.Logs[1].Checked);
    EXPECT_TRUE(result.UncheckedCopies.empty());
    EXPECT_EQ(OtherOf(input, result, 2, 0), "q1aa-432.edi:5");
    EXPECT_EQ(OtherOf(input, result, 2, 1), "q1aa-144.edi:5");
    // Q9ZZ, named in two logs of one station, is still a call nobody else has; Q3CC sent a log,
    // but not for 144 MHz.
    EXPECT_EQ(Statuses(input, result, 0), (TWords{Confirmed, Unique, NoLog}));
    EXPECT_EQ(Statuses(input, result, 1), (TWords{Confirmed, Unique, Confirmed}));
    // Q1AA has two checked logs and needs the band to keep its report names apart. Q3CC has a
    // single log, and its report goes without the band although that log is EDI.
    EXPECT_EQ(ReportFileNames(input, result),
              (TWords{"Q1AA 144 MHz.txt", "Q1AA 432 MHz.txt", "Q2BB.txt", "Q3CC.txt"}));
}

TEST(EdiCheck, AnOffsetOfOneOfAStationsLogsIsNamedWithItsBand) {
    std::vector<std::string> records;
    std::vector<TTestLog> logs;
    for (const char digit : std::string_view("23456")) {
        const std::string call = std::string{'Q', digit, 'B', 'B'};
        // Q1AA logs each QSO an hour later than its partner does: 0802 against Q2BB's 0702, and so
        // on to 0806 against 0706. That gives the offset of 60, laid to Q1AA and not to its five
        // partners.
        records.push_back(Record(std::string{'0', '8', '0', digit}, call));
        logs.push_back(EdiLog(call + ".edi", call, "1,3 GHz",
                              {Record(std::string{'0', '7', '0', digit}, "Q1AA")}));
    }
    logs.push_back(EdiLog("q1aa-1296.edi", "Q1AA", "1,3 GHz", records));
    // The second log gives Q1AA two bands, so that its call alone would not say which log is off.
    // No partner has a log for 2,3 GHz, so no offset is expected there.
    logs.push_back(EdiLog("q1aa-2320.edi", "Q1AA", "2,3 GHz", {Record("0900", "Q2BB")}));
    const TCheckInput input = CheckInputOf(logs);
    const TCheckResult result = CrossCheck(input, {});
    EXPECT_EQ(SummaryOf(input, result).Offsets,
              (std::vector<TCheckSummary::TOffset>{{"Q1AA (1,3 GHz)", 60}}));
}

TEST(EdiCheck, OfAStationsLogsSharingABandTheLastIsChecked) {
    // Each log: an EDI log's band, or "" for a Cabrillo log, which is its station's log for
    // every band; "-" after the band for a log without a readable QSO line.
    struct TCase {
        std::string_view Name;
        std::vector<std::string_view> Logs;
        std::vector<bool> Checked;
        // Each pair is the log that is checked, then the one it replaced, both as places in Logs.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> Copies;
    };
    // In "logs taking each other's place" the Cabrillo log replaces the 144 MHz one and is itself
    // replaced by the 432 MHz one. Both pairs then name log 2, the one left standing, even though
    // 144 and 432 MHz share no band. An unreadable resend replaces nothing: in "resent empty" log
    // 0 stays checked.
    const TCase cases[] = {
        {"a band resent", {"144 MHz", "432 MHz", "144MHZ"}, {false, true, true}, {{2, 0}}},
        {"resent empty", {"144 MHz", "144 MHz-"}, {true, false}, {{0, 1}}},
        {"an EDI log, then a Cabrillo log", {"144 MHz", ""}, {false, true}, {{1, 0}}},
        {"a Cabrillo log, then EDI logs",
         {"", "144 MHz", "432 MHz"},
         {false, true, true},
         {{1, 0}}},
        {"logs taking each other's place",
         {"144 MHz", "", "432 MHz"},
         {false, false, true},
         {{2, 0}, {2, 1}}},
        {"a band of no known name", {"VHF", "432 MHz", "vhf"}, {false, true, true}, {{2, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TTestLog> logs;
        // Taken by value, as the "-" is cut off below while c.Logs keeps it for the last check of
        // the loop.
        for (std::string_view band : c.Logs) {
            const std::string file = "q1aa-" + std::to_string(logs.size());
            const bool empty = band.ends_with('-');
            band.remove_suffix(empty ? 1 : 0);
            // The short record has an empty call, so the log holds a QSO line, but none that can
            // be read.
            const std::string record = empty ? "260301;0700;;1" : Record("0700", "Q2BB");
            logs.push_back(band.empty()
                               ? TTestLog{file + ".log", "Q1AA", {Qso("0700", "Q1AA", "Q2BB")}}
                               : EdiLog(file + ".edi", "Q1AA", band, {record}));
        }
        const TCheckInput input = CheckInputOf(logs);
        const TCheckResult result = CrossCheck(input, {});
        std::vector<bool> checked;
        for (const TLogVerdict& log : result.Logs) {
            checked.push_back(log.Checked);
        }
        EXPECT_EQ(checked, c.Checked);
        EXPECT_EQ(result.UncheckedCopies, c.Copies);
        for (std::size_t log = 0; log < logs.size(); ++log) {
            if (!c.Checked[log]) {
                // Being replaced turns a readable QSO into Unchecked, but a line that could not be
                // read stays Unreadable.
                EXPECT_EQ(Statuses(input, result, log)[0],
                          c.Logs[log].ends_with('-') ? Unreadable : Unchecked);
            }
        }
    }
}

TEST(EdiCheck, AnEdiLogWithoutACallIsCheckedOnItsOwnAndIsNoCallToMiscopy) {
    // Q1AA's QSO with Q2BC could be a bust of the nameless log's call, had it one.
    const TCheckInput input = CheckInputOf({
        {"q1aa.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BC", "144 PH")}},
        {"bez-znaku.edi",
         "",
         {"[REG1TEST;1]", "PBand=144 MHz", "[QSORecords;1]", Record("0700", "Q1AA")}},
    });
    const TCheckResult result = CrossCheck(input, {});
    EXPECT_TRUE(result.Logs[1].Checked);
    EXPECT_EQ(Statuses(input, result, 0), (TWords{Unique}));
    // Q1AA sent a log, so its partner's QSO is NotInLog and not NoLog: the log is there, but names
    // Q2BC instead.
    EXPECT_EQ(Statuses(input, result, 1), (TWords{NotInLog}));
    // Without a call to name the report after, the file name falls back to LOG.
    EXPECT_EQ(ReportFileNames(input, result), (TWords{"Q1AA.txt", "LOG.txt"}));
}

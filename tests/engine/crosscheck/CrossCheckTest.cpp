// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckFolder.h"
#include "ReferenceCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each folder is checked on several threads too, which must find the same, and by the plain
// check, which must find the same statuses and pairs.
TCheckResult Checked(const TCheckInput& input, const TCheckOptions& options = {}) {
    TCheckResult result = CrossCheck(input, options);
    ExpectSameVerdicts(result, CrossCheck(input, options, 4));
    ExpectAsTheReference(input, options, result);
    return result;
}

} // namespace

TEST(CrossCheck, BothSidesOfAQsoConfirmEachOther) {
    const TCheckInput input = CheckInputOf({
        {"q1aa.log",
         "Q1AA",
         {"START-OF-LOG: 3.0", "CALLSIGN: Q1AA", Qso("0700", "Q1AA", "Q2BB"),
          "QSO: 14025 CW 2026-03-01 0701 Q1AA 599 002", "END-OF-LOG:"}},
        {"q2bb.log", "Q2BB", {Qso("0701", "Q2BB", "Q1AA")}},
    });
    const TCheckResult result = Checked(input);
    EXPECT_EQ(Statuses(input, result, 0), (TWords{Confirmed, Unreadable}));
    EXPECT_EQ(Statuses(input, result, 1), (TWords{Confirmed}));
    EXPECT_EQ(OtherOf(input, result, 0, 0), "q2bb.log:1");
    EXPECT_EQ(OtherOf(input, result, 1, 0), "q1aa.log:3");
    EXPECT_EQ(input.Qsos()[1].Line, 4U);
}

TEST(CrossCheck, BandsAndModesMustAgreeUnlessAnyModeIsAsked) {
    struct TCase {
        std::string_view Name;
        std::string_view Mine;
        std::string_view Theirs;
        bool Matches;
        bool MatchesWithAnyMode;
    };
    const TCase cases[] = {
        {"one band, two frequencies", "14025 CW", "14001 CW", true, true},
        {"a band code and a frequency", "144 FM", "144300 FM", true, true},
        {"other bands", "7025 CW", "14025 CW", false, false},
        {"voice modes", "3700 USB", "3700 SSB", true, true},
        {"digital modes", "14080 RTTY", "14080 RY", true, true},
        {"telegraphy and voice", "3700 CW", "3700 PH", false, true},
        {"a mode outside the groups as written", "14080 MFSK", "14080 mfsk", true, true},
        {"two modes outside the groups", "14080 MFSK", "14080 OLIVIA", false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCheckInput input = CheckInputOf({
            {"q1aa.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BB", c.Mine)}},
            {"q2bb.log", "Q2BB", {Qso("0700", "Q2BB", "Q1AA", c.Theirs)}},
        });
        EXPECT_EQ(Statuses(input, Checked(input), 0)[0], c.Matches ? Confirmed : NotInLog);
        TCheckOptions anyMode;
        anyMode.AnyMode = true;
        EXPECT_EQ(Statuses(input, Checked(input, anyMode), 0)[0],
                  c.MatchesWithAnyMode ? Confirmed : NotInLog);
    }
}

// A frequency in no band and no band's code, and a QSO with the log's own station, make a line
// unreadable, saying why; no such line confirms or repeats another, nor blames a partner.
TEST(CrossCheck, AFrequencyInNoBandOrTheLogsOwnCallMakesALineUnreadable) {
    const std::vector<std::string> frequencies = {
        "0", "-7010", "1e30", "99999999999999999999999", "FOO", "47G", "LIGHT", "144"};
    std::vector<std::string> mine;
    std::vector<std::string> theirs;
    for (const std::string& frequency : frequencies) {
        mine.push_back(Qso("0700", "Q1AA", "Q2BB", frequency + " CW"));
        theirs.push_back(Qso("0700", "Q2BB", "Q1AA", frequency + " CW"));
    }
    mine.push_back(Qso("0710", "Q1AA", "Q1AA"));
    mine.push_back(Qso("0711", "Q1AA", "Q1AA/P"));
    const TCheckInput input = CheckInputOf({
        {"q1aa.log", "Q1AA", mine},
        {"q2bb.log", "Q2BB", theirs},
    });
    const TCheckResult result = Checked(input);
    EXPECT_EQ(Statuses(input, result, 0),
              (TWords{Unreadable, Unreadable, Unreadable, Unreadable, Unreadable, Confirmed,
                      Confirmed, Confirmed, Unreadable, Unreadable}));
    EXPECT_EQ(Statuses(input, result, 1), (TWords{Unreadable, Unreadable, Unreadable, Unreadable,
                                                  Unreadable, Confirmed, Confirmed, Confirmed}));
    std::vector<TUnreadable> why;
    for (std::uint32_t q = 0; q < input.Logs()[0].Count; ++q) {
        if (result.Qsos[q].Status == TQsoStatus::Unreadable) {
            why.push_back(result.Qsos[q].Why);
        }
    }
    using enum TUnreadable;
    EXPECT_EQ(why, (std::vector<TUnreadable>{Frequency, Frequency, Frequency, Frequency, Frequency,
                                             OwnCall, OwnCall}));
}

TEST(CrossCheck, TimesMayDifferByTheWindow) {
    struct TCase {
        std::string_view Theirs;
        int Window;
        bool Matches;
    };
    const TCase cases[] = {
        {"0703", 3, true},  {"0657", 3, true},  {"0704", 3, false},  {"0700", 0, true},
        {"0701", 0, false}, {"0800", 60, true}, {"0801", 60, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Theirs) + " window " + std::to_string(c.Window));
        const TCheckInput input = CheckInputOf({
            {"q1aa.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BB")}},
            {"q2bb.log", "Q2BB", {Qso(c.Theirs, "Q2BB", "Q1AA")}},
        });
        TCheckOptions options;
        options.WindowMinutes = c.Window;
        EXPECT_EQ(Statuses(input, Checked(input, options), 0)[0], c.Matches ? Confirmed : NotInLog);
    }
}

TEST(CrossCheck, MatchesOnBaseCallsAndFlagsAnotherSuffix) {
    const TCheckInput input = CheckInputOf({
        {"q1aa.log",
         "Q1AA/P",
         {Qso("0700", "Q1AA/P", "Q2BB/P"), Qso("0710", "Q1AA/P", "Q3CC"),
          Qso("0720", "Q1AA/P", "Q4DD")}},
        {"q2bb.log", "Q2BB", {Qso("0700", "Q2BB", "Q1AA/P")}},
        {"q3cc.log", "", {Qso("0710", "q3cc", "SP/Q1AA")}},
        {"q4dd.log", "Q4DD/P", {Qso("0720", "Q4DD/P", "Q1AA/P")}},
    });
    const TCheckResult result = Checked(input);
    EXPECT_EQ(Statuses(input, result, 0), (TWords{Confirmed, Confirmed, Confirmed}));
    // Both lines of a pair, whichever side wrote the other suffix: Q1AA wrote Q2BB's, which Q2BB
    // did not send; Q3CC wrote Q1AA's; Q1AA wrote none of Q4DD's, whose log (no header call) goes
    // by its QSO lines' call.
    const std::string suffix = "inny dodatek do znaku";
    EXPECT_EQ(Flags(input, result, 0), (TWords{suffix, suffix, suffix}));
    for (const std::size_t log : {1U, 2U, 3U}) {
        EXPECT_EQ(Flags(input, result, log), TWords{suffix}) << log;
    }
}

TEST(CrossCheck, AnotherSuffixIsFlaggedWhereTheOtherCallIsBusted) {
    const TCheckInput input = CheckInputOf({
        {"q1aa.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BC"), Qso("0710", "Q1AA", "Q3CD")}},
        {"q2bb.log", "Q2BB", {Qso("0700", "Q2BB", "Q1AA/P")}},
        {"q3cc.log", "Q3CC", {Qso("0710", "Q3CC", "Q1AA")}},
    });
    const TCheckResult result = Checked(input);
    EXPECT_EQ(Statuses(input, result, 0), (TWords{Busted, Busted}));
    EXPECT_EQ(Flags(input, result, 0), (TWords{"inny dodatek do znaku", ""}));
    EXPECT_EQ(Flags(input, result, 1),
              TWords{"inny dodatek do znaku, korespondent przekręcił znak"});
    EXPECT_EQ(Flags(input, result, 2), TWords{"korespondent przekręcił znak"});
}

TEST(CrossCheck, OfSeveralLogsOfACallTheLastIsChecked) {
    const TCheckInput input = CheckInputOf({
        {"q1aa.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BB")}},
        {"q2bb.log", "Q2BB", {Qso("0700", "Q2BB", "Q1AA"), Qso("0710", "Q2BB", "Q1AA", "7025 CW")}},
        {"q1aa-poprawiony.log",
         "Q1AA/P",
         {Qso("0700", "Q1AA", "Q2BB"), Qso("0710", "Q1AA", "Q2BB", "7025 CW")}},
        // Resent again without a QSO line the check can read: the log before it stays checked.
        {"q1aa-pusty.cbr", "Q1AA", {"QSO: 14025 CW 2026-03-01"}},
    });
    const TCheckResult result = Checked(input);
    EXPECT_FALSE(result.Logs[0].Checked);
    EXPECT_TRUE(result.Logs[2].Checked);
    EXPECT_FALSE(result.Logs[3].Checked);
    EXPECT_EQ(Statuses(input, result, 0), (TWords{Unchecked}));
    EXPECT_EQ(Statuses(input, result, 1), (TWords{Confirmed, Confirmed}));
    EXPECT_EQ(Statuses(input, result, 2), (TWords{Confirmed, Confirmed}));
    // An unreadable line is that first, whichever log it is in.
    EXPECT_EQ(Statuses(input, result, 3), (TWords{Unreadable}));
}

TEST(CrossCheck, RepeatsAreDupesUnlessEnoughTimeHasPassed) {
    // Lines out of time order: dupes go by the logged time.
    const std::vector<std::string> lines = {
        Qso("0710", "Q1AA", "Q2BB"),
        Qso("0700", "Q1AA", "Q2BB"),
        Qso("0720", "Q1AA", "Q2BB", "14200 PH"),
        Qso("0730", "Q1AA", "Q2BB", "7025 CW"),
        Qso("0745", "Q1AA", "Q2BB/P"),
        Qso("0800", "Q1AA", "Q2BB"),
    };
    const TCheckInput input = CheckInputOf({
        {"q1aa.log", "Q1AA", lines},
        {"q2bb.log",
         "Q2BB",
         {Qso("0700", "Q2BB", "Q1AA"), Qso("0720", "Q2BB", "Q1AA", "14200 PH"),
          Qso("0730", "Q2BB", "Q1AA", "7025 CW"), Qso("0745", "Q2BB", "Q1AA"),
          Qso("0800", "Q2BB", "Q1AA")}},
    });
    struct TCase {
        std::optional<int> Repeat;
        TWords Expected;
    };
    const TCase cases[] = {
        {std::nullopt, {Dupe, Confirmed, Confirmed, Confirmed, Dupe, Dupe}},
        {30, {Dupe, Confirmed, Confirmed, Confirmed, Confirmed, Dupe}},
        {60, {Dupe, Confirmed, Confirmed, Confirmed, Dupe, Confirmed}},
        {0, {NotInLog, Confirmed, Confirmed, Confirmed, Confirmed, Confirmed}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Repeat ? std::to_string(*c.Repeat) : "none");
        TCheckOptions options;
        options.RepeatMinutes = c.Repeat;
        EXPECT_EQ(Statuses(input, Checked(input, options), 0), c.Expected);
    }
}

TEST(CrossCheck, ADupeTakesNoPartInMatching) {
    const TCheckInput input = CheckInputOf({
        {"q1aa.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BB"), Qso("0710", "Q1AA", "Q2BB")}},
        {"q2bb.log", "Q2BB", {Qso("0710", "Q2BB", "Q1AA")}},
    });
    const TCheckResult result = Checked(input);
    EXPECT_EQ(Statuses(input, result, 0), (TWords{NotInLog, Dupe}));
    EXPECT_EQ(Statuses(input, result, 1), (TWords{NotInLog}));
}

TEST(CrossCheck, PairsAreMadeBestFirstOverTheWholeFolder) {
    TCheckOptions everyRepeat;
    everyRepeat.RepeatMinutes = 0;
    // Q1AA's first QSO is near Q2BB's only one, its second exact: the exact pair is made.
    const TCheckInput nearFirst = CheckInputOf({
        {"q1aa.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BB"), Qso("0702", "Q1AA", "Q2BB")}},
        {"q2bb.log", "Q2BB", {Qso("0702", "Q2BB", "Q1AA")}},
    });
    const TCheckResult near = Checked(nearFirst, everyRepeat);
    EXPECT_EQ(Statuses(nearFirst, near, 0), (TWords{NotInLog, Confirmed}));
    EXPECT_EQ(OtherOf(nearFirst, near, 1, 0), "q1aa.log:2");

    // Two pairs as near: the one whose QSO comes first in the listing, then by line.
    const TCheckInput tie = CheckInputOf({
        {"q1aa.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BB")}},
        {"q2bb.log", "Q2BB", {Qso("0701", "Q2BB", "Q1AA"), Qso("0659", "Q2BB", "Q1AA")}},
    });
    const TCheckResult tied = Checked(tie, everyRepeat);
    EXPECT_EQ(Statuses(tie, tied, 1), (TWords{Confirmed, NotInLog}));
}

TEST(CrossCheck, AThirdStationsExactQsoIsNotLostToANearOne) {
    // Q1AA miscopied Q3CC as Q3CD at 0700; Q3CD (on the air too) worked Q1AA at 0702 and its
    // log has it. The busted 0700 QSO is no match for Q3CD's; Q3CC's exact QSO confirms it.
    const TCheckInput input = CheckInputOf({
        {"q1aa.log",
         "Q1AA",
         {Qso("0700", "Q1AA", "Q3CD"), Qso("0702", "Q1AA", "Q3CD", "14030 CW")}},
        {"q3cc.log", "Q3CC", {Qso("0700", "Q3CC", "Q1AA")}},
        {"q3cd.log", "Q3CD", {Qso("0702", "Q3CD", "Q1AA")}},
    });
    TCheckOptions everyRepeat;
    everyRepeat.RepeatMinutes = 0;
    const TCheckResult result = Checked(input, everyRepeat);
    EXPECT_EQ(Statuses(input, result, 0), (TWords{Busted, Confirmed}));
    EXPECT_EQ(OtherOf(input, result, 0, 0), "q3cc.log:1");
    EXPECT_EQ(OtherOf(input, result, 0, 1), "q3cd.log:1");
    EXPECT_EQ(Statuses(input, result, 1), (TWords{Confirmed}));
    EXPECT_EQ(Flags(input, result, 1), (TWords{"korespondent przekręcił znak"}));
}

namespace {

// "HHMM" of minutes after midnight.
std::string Hhmm(int minutes) {
    const std::string hours = std::to_string(minutes / 60);
    const std::string rest = std::to_string(minutes % 60);
    return std::string(2 - hours.size(), '0') + hours + std::string(2 - rest.size(), '0') + rest;
}

// Partner calls Q0AA, Q0AB, ...: each partner's log holds one QSO with Q1AA at 07:00 plus i
// minutes.
std::string PartnerCall(int i) {
    return std::string("Q0") + static_cast<char>('A' + i / 26) + static_cast<char>('A' + i % 26);
}

std::vector<TTestLog> PartnersOfQ1aa(int count) {
    std::vector<TTestLog> logs;
    for (int i = 0; i < count; ++i) {
        logs.push_back({PartnerCall(i) + ".log",
                        PartnerCall(i),
                        {Qso(Hhmm(7 * 60 + i), PartnerCall(i), "Q1AA")}});
    }
    return logs;
}

} // namespace

TEST(CrossCheck, AWholeLogOneHourAheadIsFoundAndPutRight) {
    std::vector<TTestLog> logs = PartnersOfQ1aa(8);
    TTestLog q1aa{"q1aa.log", "Q1AA", {}};
    for (int i = 0; i < 8; ++i) {
        q1aa.Lines.push_back(Qso(Hhmm(8 * 60 + i), "Q1AA", PartnerCall(i)));
    }
    logs.push_back(q1aa);
    const TCheckInput input = CheckInputOf(logs);
    const TCheckResult result = Checked(input);
    EXPECT_EQ(result.Logs[8].Offset, 60);
    EXPECT_TRUE(result.Logs[8].WholeClock);
    EXPECT_EQ(Statuses(input, result, 8), TWords(8, Confirmed));
    EXPECT_EQ(Flags(input, result, 8), TWords(8, "przesunięcie zegara"));
    for (std::size_t partner = 0; partner < 8; ++partner) {
        EXPECT_EQ(result.Logs[partner].Offset, 0);
        EXPECT_EQ(Statuses(input, result, partner), TWords{Confirmed});
        EXPECT_EQ(Flags(input, result, partner), TWords{"przesunięcie zegara"});
    }
}

TEST(CrossCheck, TooFewQsosOrTooSmallAShareMakeNoOffset) {
    struct TCase {
        int Shifted;   // QSOs an hour off
        int Unmatched; // QSOs with stations that sent no log
        bool Offset;
    };
    const TCase cases[] = {{5, 0, true}, {4, 0, false}, {5, 5, true}, {5, 6, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Shifted) + " shifted, " + std::to_string(c.Unmatched) +
                     " unmatched");
        std::vector<TTestLog> logs = PartnersOfQ1aa(c.Shifted);
        TTestLog q1aa{"q1aa.log", "Q1AA", {}};
        for (int i = 0; i < c.Shifted; ++i) {
            q1aa.Lines.push_back(Qso(Hhmm(8 * 60 + i), "Q1AA", PartnerCall(i)));
        }
        for (int i = 0; i < c.Unmatched; ++i) {
            q1aa.Lines.push_back(Qso(Hhmm(9 * 60 + i), "Q1AA", "Q9X" + PartnerCall(i)));
        }
        logs.push_back(q1aa);
        const TCheckInput input = CheckInputOf(logs);
        EXPECT_EQ(Checked(input).Logs.back().Offset, c.Offset ? 60 : 0);
    }
}

TEST(CrossCheck, PartOfALogDatedTheDayBeforeIsMatchedAndTheRestLeftAlone) {
    // Q1AA's last 40 QSOs carry 2026-02-28; its first 60 are right.
    std::vector<TTestLog> logs = PartnersOfQ1aa(100);
    TTestLog q1aa{"q1aa.log", "Q1AA", {}};
    for (int i = 0; i < 100; ++i) {
        q1aa.Lines.push_back(Qso(Hhmm(7 * 60 + i), "Q1AA", PartnerCall(i), "14025 CW",
                                 i < 60 ? "2026-03-01" : "2026-02-28"));
    }
    // One more QSO of the day before, with a station that sent no log: put right it would be
    // inside the contest's time, but only the QSOs matched through the offset are.
    q1aa.Lines.push_back(Qso("0800", "Q1AA", "Q9ZZ", "14025 CW", "2026-02-28"));
    logs.push_back(q1aa);
    const TCheckInput input = CheckInputOf(logs);
    TCheckOptions period;
    period.Period = TCheckOptions::TPeriod{March1("0700"), March1("1059")};
    const TCheckResult result = Checked(input, period);
    const TLogVerdict& verdict = result.Logs[100];
    EXPECT_EQ(verdict.Offset, -1440);
    EXPECT_FALSE(verdict.WholeClock);
    const TWords statuses = Statuses(input, result, 100);
    const TWords flags = Flags(input, result, 100);
    for (std::size_t i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        // Inside the contest's time once put right.
        EXPECT_EQ(statuses[i], Confirmed);
        EXPECT_EQ(flags[i], i < 60 ? "" : "przesunięcie zegara");
    }
    EXPECT_EQ(statuses[100], Outside);
}

TEST(CrossCheck, AnOffsetIsFoundAgainstThePartnersClocksAsTheyWerePutRight) {
    // Q1AA's clock is an hour ahead and Q2BB's two; each worked the other and stations whose
    // clocks are right, Q1AA more of them, so that its offset is found first.
    std::vector<TTestLog> logs;
    TTestLog q1aa{"q1aa.log", "Q1AA", {}};
    TTestLog q2bb{"q2bb.log", "Q2BB", {}};
    for (int i = 0; i < 10; ++i) {
        const int minute = 7 * 60 + 10 * i;
        logs.push_back({PartnerCall(i) + ".log", PartnerCall(i), {}});
        logs.back().Lines.push_back(Qso(Hhmm(minute), PartnerCall(i), "Q1AA"));
        q1aa.Lines.push_back(Qso(Hhmm(minute + 60), "Q1AA", PartnerCall(i)));
        if (i < 8) {
            logs.back().Lines.push_back(Qso(Hhmm(minute + 5), PartnerCall(i), "Q2BB"));
            q2bb.Lines.push_back(Qso(Hhmm(minute + 5 + 120), "Q2BB", PartnerCall(i)));
        }
    }
    q1aa.Lines.push_back(Qso(Hhmm(9 * 60 + 60), "Q1AA", "Q2BB", "7010 CW"));
    q2bb.Lines.push_back(Qso(Hhmm(9 * 60 + 120), "Q2BB", "Q1AA", "7010 CW"));
    logs.push_back(q1aa);
    logs.push_back(q2bb);
    const TCheckInput input = CheckInputOf(logs);
    const TCheckResult result = Checked(input);
    EXPECT_EQ(result.Logs[10].Offset, 60);
    EXPECT_EQ(result.Logs[11].Offset, 120);
    // Their QSO with each other too, through Q2BB's offset once Q1AA's clock was put right.
    EXPECT_EQ(Statuses(input, result, 10), TWords(11, Confirmed));
    EXPECT_EQ(Statuses(input, result, 11), TWords(9, Confirmed));
}

namespace {

// Q1AA's whole clock an hour ahead, with ten stations whose clocks are right (Q0AA, Q0AB, ...),
// and Q3CC's an hour behind in its QSOs with the first five of them.
std::vector<TTestLog> TwoClocksOff() {
    std::vector<TTestLog> logs = PartnersOfQ1aa(10);
    TTestLog q1aa{"q1aa.log", "Q1AA", {}};
    TTestLog q3cc{"q3cc.log", "Q3CC", {}};
    for (int i = 0; i < 10; ++i) {
        q1aa.Lines.push_back(Qso(Hhmm(8 * 60 + i), "Q1AA", PartnerCall(i)));
        if (i < 5) {
            logs[static_cast<std::size_t>(i)].Lines.push_back(
                Qso(Hhmm(9 * 60 + i), PartnerCall(i), "Q3CC"));
            q3cc.Lines.push_back(Qso(Hhmm(8 * 60 + i), "Q3CC", PartnerCall(i)));
        }
    }
    logs.push_back(q1aa);
    logs.push_back(q3cc);
    return logs;
}

} // namespace

TEST(CrossCheck, QsosPairedThroughOneLogsOffsetCountNoMoreInAnothersShare) {
    // Q3CC worked Q1AA at 10:00 by the right time, and five stations that sent no log. Before
    // Q1AA's offset that QSO seems to match through Q3CC's too, with six pairs of its eleven open
    // QSOs; once Q1AA's offset has taken it, five of ten open QSOs match through Q3CC's.
    std::vector<TTestLog> logs = TwoClocksOff();
    logs[10].Lines.push_back(Qso("1100", "Q1AA", "Q3CC", "7010 CW"));
    logs[11].Lines.push_back(Qso("1000", "Q3CC", "Q1AA", "7010 CW"));
    for (int i = 0; i < 5; ++i) {
        logs[11].Lines.push_back(Qso(Hhmm(10 * 60 + 10 + i), "Q3CC", "Q9X" + PartnerCall(i)));
    }
    const TCheckInput input = CheckInputOf(logs);
    const TCheckResult result = Checked(input);
    EXPECT_EQ(result.Logs[10].Offset, 60);
    EXPECT_EQ(result.Logs[11].Offset, -60);
    EXPECT_EQ(Flags(input, result, 11)[5], "przesunięcie zegara");
}

TEST(CrossCheck, AQsoPairedThroughOneLogsOffsetIsNoCandidateOfAnothersAnyMore) {
    // Q3CC worked Q1AA twice (a repeat that counts): at 10:00 by the right time, which Q1AA's
    // offset pairs with Q1AA's QSO, and at 10:02, which would pair with the same QSO of Q1AA's
    // through Q3CC's offset. Only part of Q1AA's log is an hour ahead: it has more QSOs at the
    // right time, with twelve more stations.
    std::vector<TTestLog> logs = TwoClocksOff();
    logs[10].Lines.push_back(Qso("1100", "Q1AA", "Q3CC", "7010 CW"));
    logs[11].Lines.push_back(Qso("1000", "Q3CC", "Q1AA", "7010 CW"));
    logs[11].Lines.push_back(Qso("1002", "Q3CC", "Q1AA", "7010 CW"));
    for (int i = 0; i < 12; ++i) {
        const std::string call = "Q5" + PartnerCall(i).substr(2);
        logs[10].Lines.push_back(Qso(Hhmm(12 * 60 + i), "Q1AA", call));
        logs.push_back({call + ".log", call, {Qso(Hhmm(12 * 60 + i), call, "Q1AA")}});
    }
    const TCheckInput input = CheckInputOf(logs);
    TCheckOptions everyRepeat;
    everyRepeat.RepeatMinutes = 0;
    const TCheckResult result = Checked(input, everyRepeat);
    EXPECT_EQ(result.Logs[10].Offset, 60);
    EXPECT_FALSE(result.Logs[10].WholeClock);
    EXPECT_EQ(result.Logs[11].Offset, -60);
    EXPECT_EQ(OtherOf(input, result, 11, 5), "q1aa.log:11");
    EXPECT_EQ(OtherOf(input, result, 10, 10), "q3cc.log:6");
    EXPECT_EQ(Statuses(input, result, 11)[6], NotInLog);
}

TEST(CrossCheck, APartnerWithManyQsosWithAnOffsetLogGetsNoOffsetOfItsOwn) {
    // Q1AA's clock is an hour ahead; Q2BB worked it on six bands and has four more QSOs, with
    // stations that sent no log.
    std::vector<TTestLog> logs = PartnersOfQ1aa(6);
    TTestLog q1aa{"q1aa.log", "Q1AA", {}};
    TTestLog q2bb{"q2bb.log", "Q2BB", {}};
    const std::string_view bands[] = {"1810 CW",  "3510 CW",  "7010 CW",
                                      "14010 CW", "21010 CW", "28010 CW"};
    for (int i = 0; i < 6; ++i) {
        q1aa.Lines.push_back(Qso(Hhmm(8 * 60 + i), "Q1AA", PartnerCall(i)));
        q1aa.Lines.push_back(Qso(Hhmm(9 * 60 + 10 * i), "Q1AA", "Q2BB", bands[i]));
        q2bb.Lines.push_back(Qso(Hhmm(8 * 60 + 10 * i), "Q2BB", "Q1AA", bands[i]));
    }
    for (int i = 0; i < 4; ++i) {
        q2bb.Lines.push_back(Qso(Hhmm(10 * 60 + i), "Q2BB", "Q9X" + PartnerCall(i)));
    }
    logs.push_back(q2bb);
    logs.push_back(q1aa);
    const TCheckInput input = CheckInputOf(logs);
    const TCheckResult result = Checked(input);
    EXPECT_EQ(result.Logs[6].Offset, 0);
    EXPECT_EQ(result.Logs[7].Offset, 60);
    EXPECT_EQ(Statuses(input, result, 7), TWords(12, Confirmed));
}

TEST(CrossCheck, BustedCallsIntoACallNobodyHasAndIntoAnotherEntrantsCall) {
    const TCheckInput input = CheckInputOf({
        {"q1aa.log",
         "Q1AA",
         {Qso("0700", "Q1AA", "Q2BC"), Qso("0710", "Q1AA", "Q3CD"), Qso("0720", "Q1AA", "Q9ZZZ"),
          Qso("0730", "Q1AA", "Q5EF")}},
        {"q2bb.log", "Q2BB", {Qso("0700", "Q2BB", "Q1AA")}},
        // Q3CD sent a log without that QSO; Q3CC has it.
        {"q3cd.log", "Q3CD", {Qso("0900", "Q3CD", "Q4DD")}},
        {"q3cc.log", "Q3CC", {Qso("0711", "Q3CC", "Q1AA")}},
        // Two near calls: the closer one is taken.
        {"q5xx.log", "Q5XX", {Qso("0730", "Q5XX", "Q1AA")}},
        {"q5ee.log", "Q5EE", {Qso("0732", "Q5EE", "Q1AA")}},
    });
    const TCheckResult result = Checked(input);
    EXPECT_EQ(Statuses(input, result, 0), (TWords{Busted, Busted, Unique, Busted}));
    EXPECT_EQ(OtherOf(input, result, 0, 0), "q2bb.log:1");
    EXPECT_EQ(OtherOf(input, result, 0, 1), "q3cc.log:1");
    EXPECT_EQ(OtherOf(input, result, 0, 3), "q5ee.log:1");
    EXPECT_EQ(Statuses(input, result, 1), TWords{Confirmed});
    EXPECT_EQ(Flags(input, result, 1), TWords{"korespondent przekręcił znak"});
    EXPECT_EQ(Statuses(input, result, 3), TWords{Confirmed});
    EXPECT_EQ(Statuses(input, result, 4), TWords{NotInLog});
    EXPECT_EQ(Statuses(input, result, 5), TWords{Confirmed});
}

TEST(CrossCheck, ABustNeedsTheRealPartnersQsoOnTheSameBandModeAndTime) {
    struct TCase {
        std::string_view Name;
        std::string Theirs;
    };
    const TCase cases[] = {
        {"another band", Qso("0700", "Q2BB", "Q1AA", "7025 CW")},
        {"another mode", Qso("0700", "Q2BB", "Q1AA", "14200 PH")},
        {"outside the window", Qso("0704", "Q2BB", "Q1AA")},
        {"three edits away", Qso("0700", "Q2BB", "Q1AA")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string logged = c.Name == "three edits away" ? "Q2XYZ" : "Q2BC";
        const TCheckInput input = CheckInputOf({
            {"q1aa.log", "Q1AA", {Qso("0700", "Q1AA", logged)}},
            {"q2bb.log", "Q2BB", {c.Theirs}},
        });
        const TCheckResult result = Checked(input);
        EXPECT_EQ(Statuses(input, result, 0), TWords{Unique});
        EXPECT_EQ(Statuses(input, result, 1), TWords{NotInLog});
    }
}

TEST(CrossCheck, NotInTheLogNoLogAndUnique) {
    const TCheckInput input = CheckInputOf({
        {"q1aa.log",
         "Q1AA",
         {Qso("0700", "Q1AA", "Q2BB"), Qso("0710", "Q1AA", "Q8XX"), Qso("0720", "Q1AA", "Q9YY/P")}},
        {"q2bb.log", "Q2BB", {Qso("0800", "Q2BB", "Q8XX"), Qso("0801", "Q2BB", "Q1AA", "7025 CW")}},
        // An unchecked log naming Q9YY does not count.
        {"q2bb-stary.log", "Q2BB", {Qso("0720", "Q2BB", "Q9YY")}},
        {"q2bb-nowy.log",
         "Q2BB",
         {Qso("0800", "Q2BB", "Q8XX"), Qso("0801", "Q2BB", "Q1AA", "7025 CW")}},
    });
    const TCheckResult result = Checked(input);
    EXPECT_EQ(Statuses(input, result, 0), (TWords{NotInLog, NoLog, Unique}));
    EXPECT_EQ(Statuses(input, result, 3), (TWords{NoLog, NotInLog}));
}

// The partner's QSO with the call on the band nearest in time, outside the window or in another
// mode; none on another band. The QSO stays not in the log.
TEST(CrossCheck, AQsoNotInTheLogHasThePartnersNearestQsoWithItsCall) {
    const TCheckInput input = CheckInputOf({
        {"q1aa.log",
         "Q1AA",
         {Qso("1915", "Q1AA", "Q2BB"), Qso("1200", "Q1AA", "Q2BB", "21025 CW"),
          Qso("0800", "Q1AA", "Q2BB/P", "7025 CW")}},
        {"q2bb.log",
         "Q2BB",
         {Qso("1940", "Q2BB", "Q1AA"), Qso("1926", "Q2BB", "Q1AA/P"),
          Qso("1201", "Q2BB", "Q1AA", "21200 PH"), Qso("0800", "Q2BB", "Q3CC", "7025 CW")}},
    });
    const TCheckResult result = Checked(input);
    EXPECT_EQ(Statuses(input, result, 0), (TWords{NotInLog, NotInLog, NotInLog}));
    const auto nearest = [&](std::uint32_t q) {
        const std::uint32_t other = NearestOf(result, q);
        return other == NoId ? std::string() : std::to_string(input.Qsos()[other].Line);
    };
    EXPECT_EQ(nearest(0), "2");
    EXPECT_EQ(nearest(1), "3");
    EXPECT_EQ(nearest(2), "");
    // And the other way: Q2BB's QSOs not in Q1AA's log.
    EXPECT_EQ(nearest(4), "1");
    EXPECT_EQ(nearest(6), "");
}

TEST(CrossCheck, ExchangesAreComparedBothWays) {
    struct TCase {
        std::string_view Name;
        std::string_view Theirs;
        std::string_view MyFlags;
        std::string_view TheirFlags;
        std::string_view Mine = "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 KOOS Q2BB 599 004 JAN";
    };
    const TCase cases[] = {
        {"the same", "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 004 JAN Q1AA 599 001 KOOS", "", ""},
        {"leading zeros and letter case",
         "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 4 jan Q1AA 599 1 koos", "", ""},
        {"my copy differs", "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 005 JAN Q1AA 599 001 KOOS",
         "różna wymiana odebrana", "różna wymiana nadana"},
        {"their copy differs", "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 004 JAN Q1AA 599 011 KOOS",
         "różna wymiana nadana", "różna wymiana odebrana"},
        {"a field Q2BB did not log", "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 004 JAN Q1AA 599 001",
         "", ""},
        {"nothing received", "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 004 JAN Q1AA", "", ""},
        {"one field more, another differing",
         "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 004 JAN Q1AA 599 002 KOOS NTC",
         "różna wymiana nadana", "różna wymiana odebrana"},
        {"fields in another order",
         "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 004 JAN Q1AA 599 KOOS 001", "różna wymiana nadana",
         "różna wymiana odebrana"},
        {"both differ", "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 005 JAN Q1AA 599 011 KOOS",
         "różna wymiana odebrana, różna wymiana nadana",
         "różna wymiana odebrana, różna wymiana nadana"},
        {"only the report differs",
         "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 004 JAN Q1AA 579 001 KOOS", "różna wymiana nadana",
         "różna wymiana odebrana"},
        {"the same digits split elsewhere",
         "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 12 3 Q1AA 599 001 KOOS", "różna wymiana odebrana",
         "różna wymiana nadana", "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 KOOS Q2BB 599 1 23"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCheckInput input = CheckInputOf({
            {"q1aa.log", "Q1AA", {std::string(c.Mine)}},
            {"q2bb.log", "Q2BB", {std::string(c.Theirs)}},
        });
        const TCheckResult result = Checked(input);
        EXPECT_EQ(Statuses(input, result, 0), TWords{Confirmed});
        EXPECT_EQ(Flags(input, result, 0), TWords{std::string(c.MyFlags)});
        EXPECT_EQ(Flags(input, result, 1), TWords{std::string(c.TheirFlags)});
    }
}

// A QSO party's exchange with a field one side leaves out: what both logged agrees.
TEST(CrossCheck, AFieldOneSideDidNotLogIsNoDifference) {
    const TCheckInput input = CheckInputOf({
        {"q1aa.log", "Q1AA", {"QSO: 14025 CW 2026-03-01 0700 Q1AA HELGA NTC 88 Q2BB JAN 12"}},
        {"q2bb.log",
         "Q2BB",
         {"QSO: 14025 CW 2026-03-01 0700 Q2BB JAN 12 Q1AA HELGA 88",
          "QSO: 14025 CW 2026-03-01 0701 Q2BB JAN 13 Q3CC HELGA 0088"}},
        {"q3cc.log", "Q3CC", {"QSO: 14025 CW 2026-03-01 0701 Q3CC HELGA NTC 89 Q2BB JAN 13"}},
    });
    const TCheckResult result = Checked(input);
    EXPECT_EQ(Flags(input, result, 0), TWords{""});
    EXPECT_EQ(Flags(input, result, 1), (TWords{"", "różna wymiana odebrana"}));
    EXPECT_EQ(Flags(input, result, 2), TWords{"różna wymiana nadana"});
}

// A last digit on every line is the log's transmitter, whatever the digit; one on some lines is
// an exchange's.
TEST(CrossCheck, ADigitEndingEveryLineIsTheTransmitterNotTheExchange) {
    const TCheckInput input = CheckInputOf({
        {"q1aa.log",
         "Q1AA",
         {"QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 004 2",
          "QSO: 14025 CW 2026-03-01 0710 Q1AA 599 002 Q3CC 599 007 2",
          "QSO: 14025 CW 2026-03-01 0720 Q1AA 599 003 Q4DD 599 9 2"}},
        {"q2bb.log", "Q2BB", {"QSO: 14025 CW 2026-03-01 0700 Q2BB 599 004 Q1AA 599 001"}},
        {"q3cc.log", "Q3CC", {"QSO: 14025 CW 2026-03-01 0710 Q3CC 599 007 Q1AA 599 002"}},
        {"q4dd.log",
         "Q4DD",
         {"QSO: 14025 CW 2026-03-01 0720 Q4DD 599 009 Q1AA 599 003",
          "QSO: 14025 CW 2026-03-01 0730 Q4DD 599 010 Q5EE 599 8",
          "QSO: 14025 CW 2026-03-01 0740 Q4DD 599 011 Q6FF 599 012"}},
        {"q5ee.log", "Q5EE", {"QSO: 14025 CW 2026-03-01 0730 Q5EE 599 7 Q4DD 599 010"}},
    });
    const TCheckResult result = Checked(input);
    EXPECT_EQ(Flags(input, result, 0), (TWords{"", "", ""}));
    EXPECT_EQ(Flags(input, result, 3), (TWords{"", "różna wymiana odebrana", ""}));
}

TEST(CrossCheck, ThePeriodOnBothSidesOfAPairAndOnCorrectedTimes) {
    // Q1AA's whole clock is an hour ahead. Its 07:30 is 06:30, outside; its 11:30 is 10:30.
    std::vector<TTestLog> logs = PartnersOfQ1aa(6);
    TTestLog q1aa{"q1aa.log", "Q1AA", {}};
    for (int i = 0; i < 6; ++i) {
        q1aa.Lines.push_back(Qso(Hhmm(8 * 60 + i), "Q1AA", PartnerCall(i)));
    }
    q1aa.Lines.push_back(Qso("0730", "Q1AA", "Q2BB"));
    q1aa.Lines.push_back(Qso("1130", "Q1AA", "Q3CC"));
    logs.push_back(q1aa);
    logs.push_back(
        {"q2bb.log", "Q2BB", {Qso("0630", "Q2BB", "Q1AA"), Qso("1100", "Q2BB", "Q4DD")}});
    logs.push_back({"q3cc.log", "Q3CC", {Qso("1030", "Q3CC", "Q1AA")}});
    // Q4DD logged Q2BB inside the contest's time, Q2BB at 11:00, outside: both are outside.
    logs.push_back({"q4dd.log", "Q4DD", {Qso("1058", "Q4DD", "Q2BB")}});
    const TCheckInput input = CheckInputOf(logs);
    TCheckOptions options;
    options.Period = TCheckOptions::TPeriod{March1("0700"), March1("1059")};
    const TCheckResult result = Checked(input, options);
    ASSERT_EQ(result.Logs[6].Offset, 60);
    const TWords statuses = Statuses(input, result, 6);
    EXPECT_EQ(statuses[6], Outside);
    EXPECT_EQ(statuses[7], Confirmed);
    EXPECT_EQ(Statuses(input, result, 7), (TWords{Outside, Outside}));
    EXPECT_EQ(Statuses(input, result, 8), TWords{Confirmed});
    EXPECT_EQ(Statuses(input, result, 9), TWords{Outside});
}

TEST(CrossCheck, AQsoOutsideThePeriodMakesNoQsoInsideItADupeButIsOneItself) {
    struct TCase {
        const char* First;
        const char* Second;
        const char* Partners; // the time of Q2BB's one QSO with Q1AA
        TWords Statuses;
    };
    const std::vector<TCase> cases = {
        {"0655", "0730", "0730", {Outside, Confirmed}},
        {"1055", "1100", "1055", {Confirmed, Dupe}},
        {"1130", "1140", "1140", {Outside, Dupe}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.First);
        const TCheckInput input = CheckInputOf({
            {"q1aa.log", "Q1AA", {Qso(c.First, "Q1AA", "Q2BB"), Qso(c.Second, "Q1AA", "Q2BB")}},
            {"q2bb.log", "Q2BB", {Qso(c.Partners, "Q2BB", "Q1AA")}},
        });
        TCheckOptions options;
        options.Period = TCheckOptions::TPeriod{March1("0700"), March1("1059")};
        const TCheckResult result = Checked(input, options);
        EXPECT_EQ(Statuses(input, result, 0), c.Statuses);
    }
}

TEST(CrossCheck, AQsoMatchedWithoutTheOffsetIsNotTakenAgainThroughIt) {
    // Q1AA's clock is an hour ahead; its 07:00 QSO with Q2BB matched as logged, and its 08:00 one
    // (07:00 put right) finds that QSO of Q2BB's taken.
    std::vector<TTestLog> logs = PartnersOfQ1aa(6);
    TTestLog q1aa{"q1aa.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BB"), Qso("0800", "Q1AA", "Q2BB")}};
    for (int i = 0; i < 6; ++i) {
        q1aa.Lines.push_back(Qso(Hhmm(8 * 60 + 10 + i), "Q1AA", PartnerCall(i)));
        logs[static_cast<std::size_t>(i)].Lines = {
            Qso(Hhmm(7 * 60 + 10 + i), PartnerCall(i), "Q1AA")};
    }
    logs.push_back(q1aa);
    logs.push_back({"q2bb.log", "Q2BB", {Qso("0700", "Q2BB", "Q1AA")}});
    const TCheckInput input = CheckInputOf(logs);
    TCheckOptions everyRepeat;
    everyRepeat.RepeatMinutes = 0;
    const TCheckResult result = Checked(input, everyRepeat);
    ASSERT_EQ(result.Logs[6].Offset, 60);
    EXPECT_EQ(Statuses(input, result, 6)[0], Confirmed);
    EXPECT_EQ(Statuses(input, result, 6)[1], NotInLog);
    EXPECT_EQ(OtherOf(input, result, 7, 0), "q1aa.log:1");
}

TEST(CrossCheck, AQsoPairedThroughOneLogsOffsetIsNotTakenByAnothers) {
    // Q5PP's whole clock is an hour ahead: its 08:00 QSO with Q6LL pairs Q6LL's 07:00 one. Q6LL
    // has four QSOs two hours off, and one more at 09:00 with Q5PP, which would make the fifth
    // pair through two hours if Q5PP's QSO were free still.
    std::vector<TTestLog> logs;
    TTestLog p{"q5pp.log", "Q5PP", {Qso("0800", "Q5PP", "Q6LL")}};
    TTestLog l{"q6ll.log", "Q6LL", {Qso("0700", "Q6LL", "Q5PP"), Qso("0900", "Q6LL", "Q5PP")}};
    for (int i = 0; i < 5; ++i) {
        const std::string r = "Q7R" + std::string(1, static_cast<char>('A' + i));
        p.Lines.push_back(Qso(Hhmm(8 * 60 + 1 + i), "Q5PP", r));
        logs.push_back({r + ".log", r, {Qso(Hhmm(7 * 60 + 1 + i), r, "Q5PP")}});
    }
    for (int i = 0; i < 4; ++i) {
        const std::string s = "Q8S" + std::string(1, static_cast<char>('A' + i));
        l.Lines.push_back(Qso(Hhmm(9 * 60 + 10 + i), "Q6LL", s));
        logs.push_back({s + ".log", s, {Qso(Hhmm(7 * 60 + 10 + i), s, "Q6LL")}});
    }
    logs.push_back(p);
    logs.push_back(l);
    const TCheckInput input = CheckInputOf(logs);
    TCheckOptions everyRepeat;
    everyRepeat.RepeatMinutes = 0;
    const TCheckResult result = Checked(input, everyRepeat);
    ASSERT_EQ(result.Logs[9].Offset, 60);
    EXPECT_EQ(result.Logs[10].Offset, 0);
    EXPECT_EQ(OtherOf(input, result, 9, 0), "q6ll.log:1");
    EXPECT_EQ(OtherOf(input, result, 10, 0), "q5pp.log:1");
    EXPECT_EQ(Statuses(input, result, 10)[1], NotInLog);
}

TEST(CrossCheck, QsosThousandsOfYearsApartAreComparedWithoutOverflow) {
    // Minutes from the year 1 to 5143 differ by more than a 32-bit int holds; the year 9999 is
    // past what a QSO's time holds at all. Repeats are counted, an offset tried and busts
    // looked for across them.
    const auto q = [](std::string_view own, std::string_view partner, std::string_view date,
                      std::string_view time) { return Qso(time, own, partner, "14025 CW", date); };
    const TCheckInput input = CheckInputOf({
        {"q1aa.log",
         "Q1AA",
         {q("Q1AA", "Q2BB", "0001-01-01", "0000"), q("Q1AA", "Q2BB", "0001-01-01", "1000"),
          q("Q1AA", "Q2BB", "5143-03-01", "0000"), q("Q1AA", "Q2BB", "5143-03-01", "1000"),
          q("Q1AA", "Q2BB", "9999-12-31", "2359"), q("Q1AA", "Q2BC", "0001-01-01", "2300"),
          q("Q1AA", "Q2BC", "5143-03-01", "2300")}},
        {"q2bb.log",
         "Q2BB",
         {q("Q2BB", "Q1AA", "0001-01-01", "0001"), q("Q2BB", "Q1AA", "5143-03-01", "0500"),
          q("Q2BB", "Q1AA", "0001-01-01", "1700"), q("Q2BB", "Q1AA", "9999-12-31", "2359")}},
    });
    TCheckOptions options;
    options.RepeatMinutes = 60;
    const TCheckResult result = Checked(input, options);
    EXPECT_EQ(Statuses(input, result, 0),
              (TWords{Confirmed, NotInLog, NotInLog, NotInLog, Unreadable, Unique, Unique}));
    EXPECT_EQ(Statuses(input, result, 1), (TWords{Confirmed, NotInLog, NotInLog, Unreadable}));
}

TEST(CrossCheck, ModesPastThoseTheIdsTellApartMatchNothing) {
    // Q1AA's log names CW and then 65,535 made-up modes, as many as the ids tell apart; Q2BB's
    // ZZZ and Q1AA's YYY come after them.
    TTestLog q1aa{"q1aa.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BB")}};
    for (int i = 1; i <= 65535; ++i) {
        q1aa.Lines.push_back(Qso("0800", "Q1AA", "Q3CC", "14025 X" + std::to_string(i)));
    }
    q1aa.Lines.push_back(Qso("0710", "Q1AA", "Q2BB", "14025 YYY"));
    q1aa.Lines.push_back(Qso("0720", "Q1AA", "Q2BB", "14025 YYY"));
    const TCheckInput input = CheckInputOf({
        q1aa,
        {"q2bb.log",
         "Q2BB",
         {Qso("0700", "Q2BB", "Q1AA", "14025 ZZZ"), Qso("0710", "Q2BB", "Q1AA", "14025 ZZZ")}},
    });
    const TCheckResult result = Checked(input);
    const TWords q1aaStatuses = Statuses(input, result, 0);
    EXPECT_EQ(q1aaStatuses.front(), NotInLog);
    EXPECT_EQ(q1aaStatuses[65535], Unique);
    // Two such modes are not one another's repeat either.
    EXPECT_EQ((TWords(q1aaStatuses.end() - 2, q1aaStatuses.end())), (TWords{NotInLog, NotInLog}));
    EXPECT_EQ(Statuses(input, result, 1), (TWords{NotInLog, NotInLog}));

    // Modes not compared: such a QSO matches as any other.
    TCheckOptions anyMode;
    anyMode.AnyMode = true;
    const TCheckResult any = Checked(input, anyMode);
    EXPECT_EQ(Statuses(input, any, 1), (TWords{Confirmed, Confirmed}));
}

namespace {

// A CW QSO line of 14025 kHz on 2026-03-01 with the serial numbers given, both RST 599.
std::string Serials(std::string_view time, std::string_view own, std::string_view sent,
                    std::string_view partner, std::string_view received,
                    std::string_view mode = "CW") {
    return "QSO: 14025 " + std::string(mode) + " 2026-03-01 " + std::string(time) + " " +
           std::string(own) + " 599 " + std::string(sent) + " " + std::string(partner) + " 599 " +
           std::string(received);
}

} // namespace

TEST(CrossCheck, ACallOnTheAirIsTakenForABustOnlyWhereTheExchangesAgree) {
    // Q1AA logged Q2BF (sent 008, received 235); Q2BK worked Q1AA then. Q2BF is a station on the
    // air once two other stations' logs name it.
    struct TCase {
        std::string_view Name;
        std::string Theirs;         // Q2BK's line
        std::vector<TTestLog> Q2bf; // the logs naming Q2BF besides Q1AA's
        TWords Ours;
        TWords TheirStatuses;
    };
    const TTestLog q3cc{"q3cc.log", "Q3CC", {Serials("0800", "Q3CC", "001", "Q2BF", "100")}};
    const TTestLog q4dd{"q4dd.log", "Q4DD", {Serials("0810", "Q4DD", "001", "Q2BF", "101")}};
    // Q2BF's own log, for another band: its own call names it.
    const TTestLog q2bf = EdiLog("q2bf.edi", "Q2BF", "432 MHz", {Record("0900", "Q9ZZ")});
    const std::string disagreeing = Serials("0700", "Q2BK", "012", "Q1AA", "233");
    const std::string agreeing = Serials("0700", "Q2BK", "235", "Q1AA", "008");
    const TCase cases[] = {
        {"on the air, exchanges differ", disagreeing, {q3cc, q4dd}, {NoLog}, {NotInLog}},
        {"on the air, exchanges agree", agreeing, {q3cc, q4dd}, {Busted}, {Confirmed}},
        {"its own log and another", disagreeing, {q2bf, q3cc}, {NoLog}, {NotInLog}},
        {"in one other log only", disagreeing, {q3cc}, {Busted}, {Confirmed}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TTestLog> logs = {
            {"q1aa.log", "Q1AA", {Serials("0700", "Q1AA", "008", "Q2BF", "235")}},
            {"q2bk.log", "Q2BK", {c.Theirs}},
        };
        logs.insert(logs.end(), c.Q2bf.begin(), c.Q2bf.end());
        const TCheckInput input = CheckInputOf(logs);
        const TCheckResult result = Checked(input);
        EXPECT_EQ(Statuses(input, result, 0), c.Ours);
        EXPECT_EQ(Statuses(input, result, 1), c.TheirStatuses);
    }
}

TEST(CrossCheck, ABustTakesTheCandidateWhoseExchangeAgreesThenOneInTheSameMode) {
    // Q1AA logged Q5EF: Q5EG's QSO is one edit away and the nearer in time, but its numbers
    // differ; Q5FH's, two edits away, agrees. Q1AA logged Q6GH in PH: Q6GI's QSO, in FM, is the
    // nearer in time; Q6GJ's is in PH.
    const TCheckInput input = CheckInputOf({
        {"q1aa.log",
         "Q1AA",
         {Serials("0700", "Q1AA", "001", "Q5EF", "007"),
          Serials("0710", "Q1AA", "002", "Q6GH", "009", "PH")}},
        {"q5eg.log", "Q5EG", {Serials("0700", "Q5EG", "017", "Q1AA", "011")}},
        {"q5fh.log", "Q5FH", {Serials("0702", "Q5FH", "007", "Q1AA", "001")}},
        {"q6gi.log", "Q6GI", {Serials("0710", "Q6GI", "009", "Q1AA", "002", "FM")}},
        {"q6gj.log", "Q6GJ", {Serials("0712", "Q6GJ", "009", "Q1AA", "002", "PH")}},
    });
    const TCheckResult result = Checked(input);
    EXPECT_EQ(Statuses(input, result, 0), (TWords{Busted, Busted}));
    EXPECT_EQ(OtherOf(input, result, 0, 0), "q5fh.log:1");
    EXPECT_EQ(OtherOf(input, result, 0, 1), "q6gj.log:1");
}

TEST(CrossCheck, DupesAreDecidedOnTheCorrectedTimesOnceAClockIsPutRight) {
    // Q1AA's whole clock is an hour off; it worked Q2BB twice, and Q2BB logged the first QSO.
    struct TCase {
        std::string_view Name;
        int Hours; // how far Q1AA's clock is ahead
        std::string First;
        std::string Second;
        std::string Partners; // Q2BB's one QSO with Q1AA
        TWords Statuses;
        TWords Flags;
        std::string Confirmed; // Q1AA's QSO Q2BB's confirms
    };
    const TCase cases[] = {
        // 06:56 is 07:56, inside the contest's time, and 07:18 (08:18) repeats it.
        {"slow",
         -1,
         "0656",
         "0718",
         "0756",
         {Confirmed, Dupe},
         {"przesunięcie zegara", "powtórzone wg poprawionego czasu"},
         "q1aa.log:7"},
        // 07:30 is 06:30, outside, and 11:05 (10:05, inside) repeats nothing inside: it counts.
        {"fast",
         1,
         "0730",
         "1105",
         "1005",
         {Outside, Confirmed},
         {"", "przesunięcie zegara, niepowtórzone wg poprawionego czasu"},
         "q1aa.log:8"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TTestLog> logs;
        TTestLog q1aa{"q1aa.log", "Q1AA", {}};
        for (int i = 0; i < 6; ++i) {
            const std::string partner = "Q0A" + std::string(1, static_cast<char>('A' + i));
            q1aa.Lines.push_back(Qso(Hhmm((7 + c.Hours) * 60 + i), "Q1AA", partner));
            logs.push_back({partner + ".log", partner, {Qso(Hhmm(7 * 60 + i), partner, "Q1AA")}});
        }
        q1aa.Lines.push_back(Qso(c.First, "Q1AA", "Q2BB"));
        q1aa.Lines.push_back(Qso(c.Second, "Q1AA", "Q2BB"));
        logs.push_back(q1aa);
        logs.push_back({"q2bb.log", "Q2BB", {Qso(c.Partners, "Q2BB", "Q1AA")}});
        const TCheckInput input = CheckInputOf(logs);
        TCheckOptions options;
        options.Period = TCheckOptions::TPeriod{March1("0700"), March1("1059")};
        const TCheckResult result = Checked(input, options);
        ASSERT_EQ(result.Logs[6].Offset, c.Hours * 60);
        const TWords statuses = Statuses(input, result, 6);
        EXPECT_EQ((TWords(statuses.begin() + 6, statuses.end())), c.Statuses);
        const TWords flags = Flags(input, result, 6);
        EXPECT_EQ((TWords(flags.begin() + 6, flags.end())), c.Flags);
        EXPECT_EQ(Statuses(input, result, 7), TWords{Confirmed});
        EXPECT_EQ(OtherOf(input, result, 7, 0), c.Confirmed);
    }
}

TEST(CrossCheck, APartnerIsLookedUpAmongMoreThan256Qsos) {
    // Q1AA and Q2BB worked each other 300 times on one band, two minutes apart; in the second
    // case Q1AA's log is dated the day after.
    TCheckOptions everyRepeat;
    everyRepeat.RepeatMinutes = 0;
    for (const std::string_view date : {"2026-03-01", "2026-03-02"}) {
        SCOPED_TRACE(date);
        TTestLog q1aa{"q1aa.log", "Q1AA", {}};
        TTestLog q2bb{"q2bb.log", "Q2BB", {}};
        for (int i = 0; i < 300; ++i) {
            q1aa.Lines.push_back(Qso(Hhmm(6 * 60 + 2 * i), "Q1AA", "Q2BB", "14025 CW", date));
            q2bb.Lines.push_back(Qso(Hhmm(6 * 60 + 2 * i), "Q2BB", "Q1AA"));
        }
        const TCheckInput input = CheckInputOf({q1aa, q2bb});
        const TCheckResult result = Checked(input, everyRepeat);
        EXPECT_EQ(result.Logs[0].Offset, date == "2026-03-01" ? 0 : 1440);
        EXPECT_EQ(Statuses(input, result, 0), TWords(300, Confirmed));
        EXPECT_EQ(OtherOf(input, result, 0, 299), "q2bb.log:300");
    }
}

TEST(CrossCheck, ClocksOffByADayEitherWayOrByHours) {
    struct TCase {
        std::string_view Date;
        int Hours; // after midnight of the date, where the partners logged 07:00
        int Offset;
    };
    const TCase cases[] = {
        {"2026-03-02", 7, 1440}, {"2026-02-28", 7, -1440}, {"2026-03-01", 9, 120}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Offset);
        std::vector<TTestLog> logs = PartnersOfQ1aa(8);
        TTestLog q1aa{"q1aa.log", "Q1AA", {}};
        for (int i = 0; i < 8; ++i) {
            q1aa.Lines.push_back(
                Qso(Hhmm(c.Hours * 60 + i), "Q1AA", PartnerCall(i), "14025 CW", c.Date));
        }
        logs.push_back(q1aa);
        const TCheckInput input = CheckInputOf(logs);
        const TCheckResult result = Checked(input);
        EXPECT_EQ(result.Logs[8].Offset, c.Offset);
        EXPECT_TRUE(result.Logs[8].WholeClock);
        EXPECT_EQ(Statuses(input, result, 8), TWords(8, Confirmed));
    }
}

TEST(CrossCheck, OfOffsetsEquallyCertainTheSmallerThenThePositiveOne) {
    // Q1AA's QSOs with five partners match an hour (or two) ahead, with five others as far
    // behind (or an hour ahead).
    struct TCase {
        int First;
        int Second;
        int Offset;
    };
    const TCase cases[] = {{60, -60, 60}, {-60, 60, 60}, {120, 60, 60}, {-120, -60, -60}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.First) + " " + std::to_string(c.Second));
        std::vector<TTestLog> logs = PartnersOfQ1aa(10);
        TTestLog q1aa{"q1aa.log", "Q1AA", {}};
        for (int i = 0; i < 10; ++i) {
            q1aa.Lines.push_back(
                Qso(Hhmm(7 * 60 + i + (i < 5 ? c.First : c.Second)), "Q1AA", PartnerCall(i)));
        }
        logs.push_back(q1aa);
        const TCheckInput input = CheckInputOf(logs);
        EXPECT_EQ(Checked(input).Logs[10].Offset, c.Offset);
    }
}

TEST(CrossCheck, OfTwoLogsWhoseOffsetsAreEquallyCertainTheOneWithFewerLinesThenTheFirstGoes) {
    // Q1AA's clock is an hour ahead and Q2BB's right; they worked each other six times, each
    // log with some QSOs with stations that sent none. Either offset makes six pairs: Q1AA's
    // +60 or Q2BB's -60, whichever log goes first.
    struct TCase {
        int Q1aaMore;
        int Q2bbMore;
        std::int32_t Q1aaOffset;
        std::int32_t Q2bbOffset;
    };
    const TCase cases[] = {{0, 1, 60, 0}, {1, 0, 0, -60}, {1, 1, 60, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Q1aaMore) + " " + std::to_string(c.Q2bbMore));
        TTestLog q1aa{"q1aa.log", "Q1AA", {}};
        TTestLog q2bb{"q2bb.log", "Q2BB", {}};
        for (int i = 0; i < 6; ++i) {
            q1aa.Lines.push_back(Qso(Hhmm(8 * 60 + 10 * i), "Q1AA", "Q2BB", "14025 CW"));
            q2bb.Lines.push_back(Qso(Hhmm(7 * 60 + 10 * i), "Q2BB", "Q1AA", "14025 CW"));
        }
        TCheckOptions everyRepeat;
        everyRepeat.RepeatMinutes = 0;
        for (int i = 0; i < c.Q1aaMore; ++i) {
            q1aa.Lines.push_back(Qso("1000", "Q1AA", "Q9XA"));
        }
        for (int i = 0; i < c.Q2bbMore; ++i) {
            q2bb.Lines.push_back(Qso("1000", "Q2BB", "Q9XB"));
        }
        const TCheckInput input = CheckInputOf({q1aa, q2bb});
        const TCheckResult result = Checked(input, everyRepeat);
        EXPECT_EQ(result.Logs[0].Offset, c.Q1aaOffset);
        EXPECT_EQ(result.Logs[1].Offset, c.Q2bbOffset);
    }
}

TEST(CrossCheck, AStationsResentLogsInterleavedWithOthersNameACallOnce) {
    // Q1AA sent its 144 MHz log twice, the 432 MHz log between them and Q3CC's log between its
    // two checked ones; its 432 MHz log and Q3CC's name Q9ZZ, who sent none. That is two
    // stations, its own and one more: not enough for Q9ZZ to be on the air, so Q1AA's QSO
    // is taken for a miscopy of Q9ZY's, whose exchange does not agree.
    const TCheckInput input = CheckInputOf({
        EdiLog("q1aa-1.edi", "Q1AA", "144 MHz", {Record("0700", "Q9ZZ")}),
        EdiLog("q1aa-432.edi", "Q1AA", "432 MHz", {Record("0800", "Q9ZZ")}),
        {"q3cc.log", "Q3CC", {Qso("0900", "Q3CC", "Q9ZZ", "432000 PH")}},
        EdiLog("q1aa-2.edi", "Q1AA", "144 MHz", {Record("0700", "Q9ZZ")}),
        EdiLog("q9zy.edi", "Q9ZY", "432 MHz", {Record("0800", "Q1AA", "59;007;59;007;;")}),
    });
    const TCheckResult result = Checked(input);
    EXPECT_EQ(Statuses(input, result, 0), TWords{Unchecked});
    EXPECT_EQ(Statuses(input, result, 1), TWords{Busted});
    EXPECT_EQ(OtherOf(input, result, 1, 0), "q9zy.edi:5");
    EXPECT_EQ(Statuses(input, result, 3), TWords{NoLog});
}

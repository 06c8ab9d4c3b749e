// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckFolder.h"

#include "crosscheck/CheckTexts.h"
#include "crosscheck/EntrantReport.h"
#include "crosscheck/QsoRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Pins the Polish texts the check writes: times, the summary paragraph, the table of logs, an
// entrant's report, report file names and the rows of the QSO sheet. Most expected texts are
// compared whole, so a changed space or line end fails. The table, report and row tests share
// SmallContest, run it through CheckInputOf and CrossCheck, and address its logs by their place in
// the list, so adding or moving a log or line there changes what they must expect.
TEST(CheckTexts, TimesAndOffsets) {
    EXPECT_EQ(TimeText(March1("0700")), "2026-03-01 07:00");
    EXPECT_EQ(TimeText(March1("0000") - 1), "2026-02-28 23:59");
    EXPECT_EQ(TimeText(0), "1970-01-01 00:00");
    EXPECT_EQ(TimeText(-1), "1969-12-31 23:59");
    EXPECT_EQ(SignedMinutes(60), "+60");
    EXPECT_EQ(SignedMinutes(-1440), "-1440");
}

TEST(CheckTexts, TheCompletionParagraphCountsLogsInPolish) {
    struct TCase {
        std::size_t Logs;
        std::string_view Words;
    };
    // Only 1 takes "logu"; 21 is here because it ends in 1 and still takes "logach".
    const TCase cases[] = {{0, "w 0 logach"},
                           {1, "w 1 logu"},
                           {2, "w 2 logach"},
                           {5, "w 5 logach"},
                           {21, "w 21 logach"}};
    for (const TCase& c : cases) {
        TCheckSummary summary;
        summary.Logs = c.Logs;
        summary.Qsos = 120;
        summary.Confirmed = 110;
        summary.NotInLog = 3;
        summary.BustedCall = 2;
        summary.Unique = 1;
        // 110 of 120 is 91.67%, written with a decimal comma and one place as 91,7. The counts
        // named add up to 116; the paragraph does not account for the other four QSOs.
        EXPECT_EQ(CheckParagraph(summary),
                  "Kontrola QSO: 120 QSO " + std::string(c.Words) +
                      ", potwierdzone 110 (91,7%), brak w logu 3, błędny znak 2, unikalne 1.");
    }
    // No QSOs at all: the share must come out as 0,0 and not as a division by zero. Each offset
    // gets a line of its own, with its sign and no line end after the last.
    TCheckSummary offsets;
    offsets.Offsets = {{"Q1AA", 60}, {"Q2BB/P", -1440}};
    EXPECT_EQ(CheckParagraph(offsets),
              "Kontrola QSO: 0 QSO w 0 logach, potwierdzone 0 (0,0%), brak w logu 0, błędny "
              "znak 0, unikalne 0.\n"
              "Przesunięcie zegara: Q1AA +60 min.\n"
              "Przesunięcie zegara: Q2BB/P -1440 min.");
}

namespace {

// Q1AA: confirmed with a differing exchange, not in Q2BB's log, a busted Q3CD, a dupe, a QSO
// with a station that sent no log, an unreadable line. Q2BB's earlier log is not checked.
const std::vector<TTestLog>& SmallContest() {
    static const std::vector<TTestLog> logs = {
        {"q1aa.log",
         "Q1AA",
         {"START-OF-LOG: 3.0", "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 005",
          Qso("0710", "Q1AA", "Q2BB", "7025 CW"), Qso("0720", "Q1AA", "Q3CD"),
          Qso("0730", "Q1AA", "Q2BB"), Qso("0740", "Q1AA", "Q9ZZ"), "QSO: 14025 CW 0750",
          "END-OF-LOG:"}},
        {"q2bb-stary.log", "Q2BB", {Qso("0700", "Q2BB", "Q1AA")}},
        {"Q2BB.cbr", "Q2BB", {"QSO: 14025 CW 2026-03-01 0701 Q2BB 599 004 Q1AA 599 001"}},
        {"łódź.log", "Q3CC", {Qso("0720", "Q3CC", "Q1AA")}},
    };
    return logs;
}

} // namespace

TEST(CheckTexts, TheTableHasARowForEachCheckedLog) {
    const TCheckInput input = CheckInputOf(SmallContest());
    const TCheckResult result = CrossCheck(input, {});
    // Columns are padded by characters, not bytes: "łódź.log" has 8 characters in 11 bytes and
    // still lines up with "q1aa.log". Q1AA's six QSOs include the unreadable line, which has no
    // column, so its counts add up to five and its share is 1 of 6, 16,7%.
    const std::string utf8 =
        "Znak  Plik      QSO  Potwierdzone  Procent  Brak w logu  Błędny znak  Unikalne  "
        "Bez logu  Powtórzone  Poza czasem  Różna wymiana  Przesunięcie\r\n"
        "Q1AA  q1aa.log    6             1     16,7            1            1         1  "
        "       0           1            0              1\r\n"
        "Q2BB  Q2BB.cbr    1             1    100,0            0            0         0  "
        "       0           0            0              0\r\n"
        "Q3CC  łódź.log    1             1    100,0            0            0         0  "
        "       0           0            0              0\r\n";
    EXPECT_EQ(CheckTable(input, result), utf8);
}

TEST(CheckTexts, OneEntrantsReport) {
    const TCheckInput input = CheckInputOf(SmallContest());
    const TCheckResult result = CrossCheck(input, {});
    const auto lines = QuotedLinesOf(SmallContest(), input);
    EXPECT_EQ(EntrantReport(input, result, 0, *lines),
              "Kontrola QSO: Q1AA\r\n"
              "Plik: q1aa.log\r\n"
              "\r\n"
              "QSO: 6, potwierdzone 1 (16,7%).\r\n"
              "Brak w logu korespondenta: 1\r\n"
              "Błędny znak: 1\r\n"
              "Unikalne: 1\r\n"
              "Bez logu korespondenta: 0\r\n"
              "Powtórzone: 1\r\n"
              "Poza czasem zawodów: 0\r\n"
              "Nieczytelne linie: 1\r\n"
              "Różna wymiana: 1 (odebrana 1, nadana 0)\r\n"
              "Przesunięcie zegara: brak\r\n"
              "\r\n"
              "Brak w logu korespondenta (1):\r\n"
              "linia 3: QSO: 7025 CW 2026-03-01 0710 Q1AA 599 001 Q2BB 599 001\r\n"
              "\r\n"
              "Błędny znak (1):\r\n"
              "linia 4: QSO: 14025 CW 2026-03-01 0720 Q1AA 599 001 Q3CD 599 001\r\n"
              "  korespondent Q3CC, plik łódź.log, linia 1: QSO: 14025 CW 2026-03-01 0720 Q3CC "
              "599 001 Q1AA 599 001 (różnica czasu +0 min)\r\n"
              "\r\n"
              "Unikalne (1):\r\n"
              "linia 6: QSO: 14025 CW 2026-03-01 0740 Q1AA 599 001 Q9ZZ 599 001\r\n"
              "\r\n"
              "Powtórzone (1):\r\n"
              "linia 5: QSO: 14025 CW 2026-03-01 0730 Q1AA 599 001 Q2BB 599 001\r\n"
              "\r\n"
              "Nieczytelne linie (1):\r\n"
              "linia 7: QSO: 14025 CW 0750\r\n"
              "\r\n"
              "Różna wymiana (1):\r\n"
              "linia 2 (różna wymiana odebrana): QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB "
              "599 005\r\n"
              "  korespondent Q2BB, plik Q2BB.cbr, linia 1: QSO: 14025 CW 2026-03-01 0701 Q2BB 599 "
              "004 Q1AA 599 001 (różnica czasu -1 min)\r\n"
              "  odebrano 005, korespondent nadał 004\r\n");
    // Log 2 is Q2BB's checked one; its report must name the earlier file that was left out.
    EXPECT_NE(EntrantReport(input, result, 2, *lines)
                  .find("Inne logi tego znaku, niesprawdzone: q2bb-stary.log\r\n"),
              std::string::npos);
    // The same bust seen from Q3CC's side: its QSO counts as confirmed, but the report shows who
    // miscopied the call.
    EXPECT_NE(EntrantReport(input, result, 3, *lines)
                  .find("Korespondent przekręcił znak (1):\r\n"
                        "linia 1: QSO: 14025 CW 2026-03-01 0720 Q3CC 599 001 Q1AA 599 001\r\n"
                        "  korespondent Q1AA, plik q1aa.log, linia 4: "),
              std::string::npos);
}

TEST(CheckTexts, ReportFileNamesComeFromTheCallAndNeverClash) {
    const TCheckInput input = CheckInputOf({
        {"a.log", "q1aa/p", {Qso("0700", "Q1AA", "Q2BB")}},
        {"b.log", "Q1AA-P", {Qso("0700", "Q1AA-P", "Q2BB")}},
        {"b2.log", "Q1AA\\P", {Qso("0700", "Q1AA\\P", "Q2BB")}},
        {"c.log", "", {Qso("0700", "Q3CC", "Q2BB")}},
        {"d.log", "..\\Q4DD", {Qso("0700", "Q4DD", "Q2BB")}},
        {"e.log", "", {"QSO: 14025 CW"}},
        {"f.log", "com1", {Qso("0700", "COM1", "Q2BB")}},
        {"g.log", "COM10", {Qso("0700", "COM10", "Q2BB")}},
    });
    const TCheckResult result = CrossCheck(input, {});
    // Letters are made capital and slashes become dashes, so the first three calls clash and get
    // numbers. An empty header call gives way to the one in the QSO lines, and with neither the
    // name is LOG. LOG also goes before leading dots. COM1 is a device name on Windows and gets a
    // dash; COM10 is not.
    EXPECT_EQ(
        ReportFileNames(input, result),
        (std::vector<std::string>{"Q1AA-P.txt", "Q1AA-P (2).txt", "Q1AA-P (3).txt", "Q3CC.txt",
                                  "LOG..-Q4DD.txt", "LOG.txt", "COM1-.txt", "COM10.txt"}));
}

TEST(CheckTexts, QsoSheetRows) {
    const TCheckInput input = CheckInputOf(SmallContest());
    const TCheckResult result = CrossCheck(input, {});
    const auto row = [&](std::size_t log, std::size_t i) {
        // Turns a log and a place in it into the folder-wide number QsoRow takes.
        return QsoRow(input, result, static_cast<std::uint32_t>(input.Logs()[log].First + i));
    };
    const TQsoRow busted = row(0, 2);
    EXPECT_EQ(busted.File, "q1aa.log");
    EXPECT_EQ(busted.Line, 4U);
    EXPECT_EQ(busted.Call, "Q1AA");
    EXPECT_EQ(busted.Partner, "Q3CD");
    EXPECT_EQ(busted.Band, "20m");
    EXPECT_EQ(busted.Mode, "CW");
    EXPECT_EQ(busted.Time, "2026-03-01 07:20");
    EXPECT_EQ(busted.Status, "błędny znak");
    // The remark on a busted call stands on the partner's row, checked below with row(3, 0), not
    // on this one.
    EXPECT_EQ(busted.Remarks, "");
    EXPECT_EQ(busted.PartnerFile, "łódź.log");
    EXPECT_EQ(busted.PartnerLine, 1U);
    EXPECT_EQ(busted.TimeDifference, 0);

    const TQsoRow matched = row(0, 0);
    EXPECT_EQ(matched.Remarks, "różna wymiana odebrana");
    // The unchecked Q2BB log has a QSO at exactly 0700, yet the pair is with the checked log's
    // 0701, hence the difference of -1.
    EXPECT_EQ(matched.PartnerFile, "Q2BB.cbr");
    EXPECT_EQ(matched.TimeDifference, -1);
    EXPECT_EQ(row(3, 0).Remarks, "korespondent przekręcił znak");

    const TQsoRow unreadable = row(0, 5);
    EXPECT_EQ(unreadable.Line, 7U);
    // The call comes from the log, as the line breaks off before any call; what it lacks stays
    // empty.
    EXPECT_EQ(unreadable.Call, "Q1AA");
    EXPECT_EQ(unreadable.Status, "nieczytelna linia");
    EXPECT_EQ(unreadable.Partner, "");
    EXPECT_EQ(unreadable.Time, "");
    EXPECT_FALSE(unreadable.PartnerLine.has_value());

    // QSOs of an unchecked log still get rows, with this status and no partner.
    const TQsoRow unchecked = row(1, 0);
    EXPECT_EQ(unchecked.Status, "niesprawdzony log");
    EXPECT_EQ(unchecked.PartnerFile, "");
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "Remarks.h"
#include "PrintRemark.h"
#include "RunList.h"
#include "TempFolder.h"
#include "TestRequest.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// One valid contact with its own line end. Logs built with it cannot earn the remark about missing
// QSO lines, so a case shows only the problem it is about.
const std::string Qso = "QSO: 14000 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n";

// A Cabrillo log of the call sign, with its header line and one QSO line, and the lines given.
std::string Log(const std::string& call, const std::string& lines = "") {
    // The extra lines go in as they are, between the call sign and the QSO line, so each must
    // bring its own "\r\n" or it would run into what follows.
    return "START-OF-LOG: 3.0\r\nCALLSIGN: " + call + "\r\n" + lines + Qso + "END-OF-LOG:\r\n";
}

// A table of logs given by name and call sign, every one of them otherwise clean.
TParticipantTable Table(const std::vector<std::pair<std::string, std::string>>& logs) {
    TParticipantTable table;
    for (const auto& [file, call] : logs) {
        // AddRow gives the index of the row it adds. The reference is taken anew for each log and
        // not kept while further rows are added.
        TParticipant& row = table.Rows[table.AddRow()];
        row.File = file;
        row.Fields[colCallSign] = call;
        row.QsoCount = 1;
        // Together with the QSO count this keeps the row free of remarks about a missing header or
        // missing contacts.
        row.StartOfLog = true;
    }
    return table;
}

// A table of EDI logs given by name, call sign and band, every one of them otherwise clean.
TParticipantTable EdiTable(const std::vector<std::array<std::string, 3>>& logs) {
    TParticipantTable table;
    for (const auto& [file, call, band] : logs) {
        TParticipant& row = table.Rows[table.AddRow()];
        row.File = file;
        row.Fields[colCallSign] = call;
        row.Band = band;
        row.QsoCount = 1;
        // Marks the row as EDI, which changes the rules: the [REG1TEST;1] line is expected in
        // place of START-OF-LOG, and a call sign is shared only within one band.
        row.Edi = true;
        row.Reg1TestLine = true;
    }
    return table;
}

} // namespace

// Runs a real folder from listing to remarks; the tests below call FindRemarks on tables made by
// hand.
TEST(Remarks, AFolderWithEveryProblemGetsEachInItsPlace) {
    TTempFolder folder;
    folder.Write("czysty.log", Log("Q3CC"));
    folder.Write("q2bbb.log", Log("q2bbb"));
    // The same call sign as in q2bbb.log but for letter case. The remark spells it as the first
    // log read does, and q2bbb.log comes first because "." sorts before "_".
    folder.Write("q2bbb_poprawiony.cbr", Log("Q2BBB"));
    // Has its header and a QSO line, so the missing call sign is all there is to remark on.
    folder.Write("bez-znaku.log", "START-OF-LOG: 3.0\r\nNAME: Jan\r\n" + Qso);
    folder.Write("bez-qso.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q5EE\r\nEND-OF-LOG:\r\n");
    folder.Write("bez-naglowka.log", "CALLSIGN: Q6FF\r\n" + Qso);
    folder.Write("dluga-linia.log",
                 Log("Q7GG", "SOAPBOX: " + std::string(1024 * 1024, 'x') + "\r\n"));
    folder.Write("dluga-nazwa.log", Log("Q8HH", "NAME: " + std::string(300, 'n') + "\r\n"));
    // An empty log also lacks a call sign, a header and contacts, yet it must get the one remark
    // that it is empty.
    folder.Write("pusty.log", "");
    // Files not read for their names: a Cabrillo log after a byte-order mark and blank lines, an
    // EDI log, and files that are no log (one saying START-OF-LOG: only further down).
    folder.Write("q9ii.txt", "\xEF\xBB\xBF\r\n  \r\n" + Log("Q9II"));
    folder.Write("q9jj-144.txt", "[REG1TEST;1]\r\nPCall=Q9JJ\r\n");
    folder.Write("regulamin.txt", "Regulamin\r\nSTART-OF-LOG: 3.0\r\n");
    folder.Write("zdjecie.jpg", "\xFF\xD8\xFF\xE0\0\x10JFIF");
    // Named as the program names its own dated lists, so it is neither read nor remarked on.
    folder.Write("zestawnik 19.12.2026.txt", "Q3CC\r\n");
    const TRunRequest request = TestRequest(folder.Path());

    const TRunResult result = RunWithoutProgress(request);

    // The nine names with .log or .cbr, the empty one included. q9ii.txt is not counted although
    // it holds a Cabrillo log, since files are chosen by name.
    EXPECT_EQ(result.Logs, 9u);
    // Remarks are ordered by kind first and by reading order within a kind: zdjecie.jpg comes
    // before q9ii.txt because plain skipped files precede skipped logs. czysty.log has no remark.
    EXPECT_EQ(result.Remarks,
              (std::vector<TRemark>{
                  {TRemarkKind::SkippedFile, "", {"regulamin.txt"}},
                  {TRemarkKind::SkippedFile, "", {"zdjecie.jpg"}},
                  {TRemarkKind::SkippedCabrilloLog, "", {"q9ii.txt"}},
                  {TRemarkKind::SkippedEdiLog, "", {"q9jj-144.txt"}},
                  {TRemarkKind::EmptyFile, "", {"pusty.log"}},
                  {TRemarkKind::NoCallSign, "", {"bez-znaku.log"}},
                  {TRemarkKind::SharedCallSign, "q2bbb", {"q2bbb.log", "q2bbb_poprawiony.cbr"}},
                  {TRemarkKind::NoQsoLine, "", {"bez-qso.log"}},
                  {TRemarkKind::NoStartOfLog, "", {"bez-naglowka.log"}},
                  {TRemarkKind::LongLine, "", {"dluga-linia.log"}},
                  {TRemarkKind::LongValue, "", {"dluga-nazwa.log"}},
              }));
}

// Beyond 16 rows a sort that is not stable mixes up the rows of one call sign.
TEST(Remarks, ManyLogsOfOneCallSignAreNamedInReadingOrder) {
    std::vector<std::pair<std::string, std::string>> logs;
    TRemark q1aa{TRemarkKind::SharedCallSign, "Q1AA", {}};
    TRemark q2bbb{TRemarkKind::SharedCallSign, "q2bbb", {}};
    for (int i = 0; i < 40; ++i) {
        // Starting at 100 keeps every name at three digits, so the order of the names is also the
        // order of the rows.
        const std::string file = std::to_string(100 + i) + ".log";
        // Every third log, from i = 1 to 37, is Q2BBB's: 13 logs against 27 for Q1AA, interleaved.
        // The case of the letters changes with i, and each group keeps its first spelling: "Q1AA"
        // from i = 0 and "q2bbb" from i = 1.
        TRemark& remark = i % 3 == 1 ? q2bbb : q1aa;
        logs.emplace_back(file, i % 3 == 1 ? (i % 2 == 0 ? "Q2BBB" : "q2bbb")
                                           : (i % 2 == 0 ? "Q1AA" : "q1aa"));
        remark.Files.push_back(file);
    }
    EXPECT_EQ(FindRemarks(Table(logs), {}), (std::vector<TRemark>{q1aa, q2bbb}));
}

// In "interleaved" Q2BBB is seen first, in 1.log, so its group leads although its second log is
// only 5.log; Q3CC has a single log and gets no remark. In the last case the dated list name is
// passed over while "zestawnik.txt" is reported, and NoLogs follows because the table has no rows.
TEST(Remarks, CallSignsSharedAreGroupedInTheOrderOfTheirFirstLogs) {
    const struct {
        const char* Name;
        TParticipantTable Table;
        std::vector<TSkippedFile> Skipped;
        std::vector<TRemark> Remarks;
    } cases[] = {
        {"interleaved",
         Table({{"1.log", "Q2BBB"},
                {"2.log", "Q1AA"},
                {"3.log", "q1aa"},
                {"4.log", "Q3CC"},
                {"5.log", "q2bBB"},
                {"6.log", "Q1AA"}}),
         {},
         {{TRemarkKind::SharedCallSign, "Q2BBB", {"1.log", "5.log"}},
          {TRemarkKind::SharedCallSign, "Q1AA", {"2.log", "3.log", "6.log"}}}},
        // Only ASCII letters fold; other bytes must match as they are.
        {"bytes-beyond-ascii",
         Table({{"1.log", "Q1\xc4\x85"}, {"2.log", "q1\xc4\x84"}, {"3.log", "q1\xc4\x85"}}),
         {},
         {{TRemarkKind::SharedCallSign, "Q1\xc4\x85", {"1.log", "3.log"}}}},
        {"empty-call-signs-are-no-shared-call",
         Table({{"1.log", ""}, {"2.log", ""}}),
         {},
         {{TRemarkKind::NoCallSign, "", {"1.log"}}, {TRemarkKind::NoCallSign, "", {"2.log"}}}},
        {"only-files-that-are-no-logs",
         Table({}),
         {{"a.txt"}, {"zestawnik 20.12.2026.txt"}, {"zestawnik.txt"}},
         {{TRemarkKind::SkippedFile, "", {"a.txt"}},
          {TRemarkKind::SkippedFile, "", {"zestawnik.txt"}},
          {TRemarkKind::NoLogs, "", {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The remarks are compared whole, so their order, the spelling of the call sign and the
        // order of the files all count.
        EXPECT_EQ(FindRemarks(c.Table, c.Skipped), c.Remarks);
    }
}

// A station sends one EDI file for each band, so the band is part of what makes two logs the same.
// Letter case, spaces and a "MHz" unit make no difference: "144 MHz", "144MHZ", " 144 mhz" and
// "144" are one band. Nothing is converted, though: "1,3 GHz" and "1296 MHz" stay apart, as do
// "2m" and "144 MHz".
TEST(Remarks, EdiLogsShareACallSignOnlyOnOneBand) {
    const struct {
        const char* Name;
        TParticipantTable Table;
        std::vector<TRemark> Remarks;
    } cases[] = {
        {"bands-written-freely",
         EdiTable({{"1.edi", "Q1AA", "144 MHz"},
                   {"2.edi", "q1aa", "144MHZ"},
                   {"3.edi", "Q1AA", " 144 mhz"},
                   {"4.edi", "Q1AA", "144"}}),
         {{TRemarkKind::SharedCallSign, "Q1AA", {"1.edi", "2.edi", "3.edi", "4.edi"}}}},
        {"one-file-a-band",
         EdiTable({{"1.edi", "Q1AA", "144 MHz"},
                   {"2.edi", "Q1AA", "432 MHz"},
                   {"3.edi", "Q1AA", "1,3 GHz"},
                   {"4.edi", "Q1AA", "1296 MHz"},
                   {"5.edi", "Q1AA", "2m"}}),
         {}},
        {"bands-interleaved",
         EdiTable({{"1.edi", "Q1AA", "432"},
                   {"2.edi", "Q1AA", "144"},
                   {"3.edi", "Q1AA", "432 MHz"},
                   {"4.edi", "Q1AA", "144 MHz"}}),
         {{TRemarkKind::SharedCallSign, "Q1AA", {"1.edi", "3.edi"}},
          {TRemarkKind::SharedCallSign, "Q1AA", {"2.edi", "4.edi"}}}},
        {"no-band-is-a-band-of-its-own",
         EdiTable({{"1.edi", "Q1AA", ""}, {"2.edi", "Q1AA", " "}, {"3.edi", "Q1AA", "144"}}),
         {{TRemarkKind::SharedCallSign, "Q1AA", {"1.edi", "2.edi"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FindRemarks(c.Table, {}), c.Remarks);
    }
}

TEST(Remarks, AnEdiLogAndACabrilloLogOfOneCallAreNotGrouped) {
    // Each call has one EDI log here, so any group found must come from the Cabrillo rows added
    // below.
    TParticipantTable table =
        EdiTable({{"q1aa-144.edi", "Q1AA", "144 MHz"}, {"q2bb-144.edi", "Q2BB", "144 MHz"}});
    // The first pair is spelt out to give the list its element type; the others are converted to
    // it. Q1AA gets one Cabrillo log, which must not pair with its EDI log, and Q2BB gets two,
    // which must pair with each other only.
    for (const auto& [file, call] :
         {std::pair{"q1aa.log", "Q1AA"}, {"q2bb.log", "Q2BB"}, {"q2bb-2.log", "q2bb"}}) {
        TParticipant& row = table.Rows[table.AddRow()];
        row.File = file;
        row.Fields[colCallSign] = call;
        row.QsoCount = 1;
        row.StartOfLog = true;
        // The Cabrillo 3 band does not split a Cabrillo call's logs.
        row.Band = file == std::string("q2bb.log") ? "2M" : "70CM";
    }
    // Were the formats mixed, Q1AA would appear too and q2bb-144.edi would join the Q2BB group.
    EXPECT_EQ(
        FindRemarks(table, {}),
        (std::vector<TRemark>{{TRemarkKind::SharedCallSign, "Q2BB", {"q2bb.log", "q2bb-2.log"}}}));
}

TEST(Remarks, EdiLogsGetTheirOwnKindsInPlaceOfTheCabrilloHeaderLine) {
    // The changes below go by row number, so they depend on this order. The call signs all differ,
    // which keeps shared-call remarks out.
    TParticipantTable table = EdiTable({{"bez-naglowka.edi", "Q1AA", "144"},
                                        {"cqsos.edi", "Q2BB", "144"},
                                        {"cqsos-zgodne.edi", "Q3CC", "144"},
                                        {"bez-cqsos.edi", "Q4DD", "144"},
                                        {"pusty.edi", "", ""},
                                        {"bez-rekordow.edi", "Q5EE", "144"}});
    table.Rows[0].Reg1TestLine = false;
    // The claim is kept as text and the contacts found as a number: "12" against 10 makes a
    // remark, while "10" against 10 in the next row makes none. Row 3 claims nothing and so has
    // nothing to disagree with.
    table.Rows[1].ClaimedQsos = "12";
    table.Rows[1].QsoCount = 10;
    table.Rows[2].ClaimedQsos = "10";
    table.Rows[2].QsoCount = 10;
    // With the header line and the contacts taken away as well, the row must still get only the
    // remark that it is empty.
    table.Rows[4].Empty = true;
    table.Rows[4].Reg1TestLine = false;
    table.Rows[4].QsoCount = 0;
    // One log may earn two remarks: with no contacts found and one claimed, it is listed both for
    // the missing QSO line and for the claim.
    table.Rows[5].ClaimedQsos = "1";
    table.Rows[5].QsoCount = 0;
    // Kinds come in their fixed order and rows keep theirs within a kind, so the claim of row 1
    // precedes that of row 5. The last two values are the number claimed and the number found.
    EXPECT_EQ(FindRemarks(table, {}),
              (std::vector<TRemark>{
                  {TRemarkKind::EmptyFile, "", {"pusty.edi"}},
                  {TRemarkKind::NoQsoLine, "", {"bez-rekordow.edi"}},
                  {TRemarkKind::NoReg1TestLine, "", {"bez-naglowka.edi"}},
                  {TRemarkKind::ClaimedQsos, "", {"cqsos.edi"}, "12", 10},
                  {TRemarkKind::ClaimedQsos, "", {"bez-rekordow.edi"}, "1", 0},
              }));
}

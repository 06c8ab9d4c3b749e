// SPDX-License-Identifier: GPL-3.0-or-later

#include "Remarks.h"
#include "PrintRemark.h"
#include "RunList.h"
#include "TempFolder.h"
#include "TestRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The line brings its own CR LF, so it can be joined to other lines as it is.
const std::string Qso = "QSO: 14000 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n";

// A Cabrillo log of the call sign, with its header line and one QSO line, and the lines given.
std::string Log(const std::string& call, const std::string& lines = "") {
    // The extra lines go between the call sign and the QSO line, so a log built here has a header,
    // a call sign and a QSO whatever is added.
    return "START-OF-LOG: 3.0\r\nCALLSIGN: " + call + "\r\n" + lines + Qso + "END-OF-LOG:\r\n";
}

// A table of logs given by name and call sign, every one of them otherwise clean.
TParticipantTable Table(const std::vector<std::pair<std::string, std::string>>& logs) {
    TParticipantTable table;
    for (const auto& [file, call] : logs) {
        TParticipant& row = table.Rows[table.AddRow()];
        row.File = file;
        row.Fields[colCallSign] = call;
        // One QSO and a header keep the remarks on missing ones away, which leaves the call sign
        // as the only source of remarks on a row.
        row.QsoCount = 1;
        row.StartOfLog = true;
    }
    return table;
}

} // namespace

// The remarks come grouped by kind and not by file name: q9ii.txt, the last log-like name, is
// reported first. The empty file gets a single remark, although it also lacks a call sign, a QSO
// line and a header.
TEST(Remarks, AFolderWithEveryProblemGetsEachInItsPlace) {
    TTempFolder folder;
    folder.Write("czysty.log", Log("Q3CC"));
    folder.Write("q2bbb.log", Log("q2bbb"));
    folder.Write("q2bbb_poprawiony.cbr", Log("Q2BBB"));
    folder.Write("bez-znaku.log", "START-OF-LOG: 3.0\r\nNAME: Jan\r\n" + Qso);
    folder.Write("bez-qso.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q5EE\r\nEND-OF-LOG:\r\n");
    folder.Write("bez-naglowka.log", "CALLSIGN: Q6FF\r\n" + Qso);
    // The line is 9 bytes longer than 1 MiB. No column takes a SOAPBOX text, so this log gets the
    // remark on its line and none on a long value.
    folder.Write("dluga-linia.log",
                 Log("Q7GG", "SOAPBOX: " + std::string(1024 * 1024, 'x') + "\r\n"));
    folder.Write("dluga-nazwa.log", Log("Q8HH", "NAME: " + std::string(300, 'n') + "\r\n"));
    folder.Write("pusty.log", "");
    folder.Write("q9ii.txt", Log("Q9II"));
    folder.Write("zestawnik 19.12.2026.txt", "Q3CC\r\n");
    const TRunRequest request = TestRequest(folder.Path());

    const TRunResult result = RunWithoutProgress(request);

    // Eleven files are written; q9ii.txt and the earlier list are not read as logs, which leaves
    // nine. The earlier list gets no remark either.
    EXPECT_EQ(result.Logs, 9u);
    EXPECT_EQ(result.Remarks,
              (std::vector<TRemark>{
                  {TRemarkKind::SkippedFile, "", {"q9ii.txt"}},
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
    // Of the 40 logs, 13 go to Q2BBB (i = 1, 4, ... 37) and 27 to Q1AA, interleaved and in
    // changing letter case. The remark carries the spelling of the first log of its group: "Q1AA"
    // from i = 0 and "q2bbb" from i = 1.
    std::vector<std::pair<std::string, std::string>> logs;
    TRemark q1aa{TRemarkKind::SharedCallSign, "Q1AA", {}};
    TRemark q2bbb{TRemarkKind::SharedCallSign, "q2bbb", {}};
    for (int i = 0; i < 40; ++i) {
        const std::string file = std::to_string(100 + i) + ".log";
        TRemark& remark = i % 3 == 1 ? q2bbb : q1aa;
        logs.emplace_back(file, i % 3 == 1 ? (i % 2 == 0 ? "Q2BBB" : "q2bbb")
                                           : (i % 2 == 0 ? "Q1AA" : "q1aa"));
        remark.Files.push_back(file);
    }
    EXPECT_EQ(FindRemarks(Table(logs), {}), (std::vector<TRemark>{q1aa, q2bbb}));
}

// Q2BBB is named before Q1AA because its first log is 1.log, not because of any sorting of call
// signs, and Q3CC with one log gets no remark. Rows without a call sign are reported one by one
// and never form a group. Among the skipped names, the list with a date is passed over in silence
// while "zestawnik.txt" is reported.
TEST(Remarks, CallSignsSharedAreGroupedInTheOrderOfTheirFirstLogs) {
    const struct {
        const char* Name;
        TParticipantTable Table;
        std::vector<std::string> Skipped;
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
         {"a.txt", "zestawnik 20.12.2026.txt", "zestawnik.txt"},
         {{TRemarkKind::SkippedFile, "", {"a.txt"}},
          {TRemarkKind::SkippedFile, "", {"zestawnik.txt"}},
          {TRemarkKind::NoLogs, "", {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FindRemarks(c.Table, c.Skipped), c.Remarks);
    }
}

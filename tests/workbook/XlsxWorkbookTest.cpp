// SPDX-License-Identifier: GPL-3.0-or-later

#include "XlsxWorkbook.h"

#include "RecordingHost.h"
#include "RunList.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The workbook as openpyxl reads it (see dump_workbook.py).
std::string Dumped(const std::filesystem::path& workbook) {
    const std::string command = std::string(DUMP_WORKBOOK) + " '" + workbook.string() + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string text;
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        text.append(buffer, count);
    }
    EXPECT_EQ(::pclose(pipe), 0) << text;
    return text;
}

const TXlsxWorkbook Xlsx;

} // namespace

TEST(XlsxWorkbook, AReaderFindsEveryColumnDecodedAndTheCountsAsNumbers) {
    TTempFolder folder;
    std::string utf8 = "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\nCATEGORY: single-op all "
                       "low\r\nCLAIMED-SCORE: 1200\r\n"
                       "E-MAIL: Q1AA@Example.ORG\r\nOPERATORS: Q1AA Q2BBB\r\n"
                       "NAME: \xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82\xc4\x87\r\n"
                       "ADDRESS: ul. \xc5\xb9r\xc3\xb3"
                       "dlana 3\r\nADDRESS: 00-001 Wie\xc5\x9b\r\n";
    for (int i = 0; i < 12; ++i) {
        utf8 += "QSO: 14000 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n";
    }
    folder.Write("a.log", utf8);
    folder.Write("b.log",
                 "START-OF-LOG: 2.0\nCALLSIGN: Q2BBB\nCATEGORY: MULTI-OP\nCLAIMED-SCORE: 1.5k\n"
                 "NAME: Ma\xb3gorzata \x8cl\xb9ska\nADDRESS: \x8cwi\xeatokrzyska 2\n"
                 "QSO: 1\nQSO: 2\nQSO: 3\n");
    // No QSO line, a score too long to be held exactly, a control character, a value longer than
    // a cell holds.
    folder.Write("c.cbr", "CALLSIGN: Q3CC\nCLAIMED-SCORE: 1234567890123456\nNAME: Jan\x01Nowak\n"
                          "ADDRESS: " +
                              std::string(40000, 'x') + "\n");
    TRecordingHost host(folder.Path());

    RunList(host, {.Workbook = &Xlsx});

    EXPECT_EQ(
        Dumped(folder / "zestawnik 20.12.2026.xlsx"),
        "sheet Uczestnicy | frozen A2 | filter A1:L4\n"
        "widths 7.71094 12.7109 6.71094 17.7109 17.7109 13.7109 18.7109 255.711 12.7109 10.7109 "
        "10.7109 7.71094\n"
        "*s:Znak | *s:Kategoria | *s:QSO | *s:Punkty | *s:E-mail | *s:Operatorzy | "
        "*s:Nazwisko i imię | *s:Adres 1 | *s:Adres 2 | *s:Adres 3 | *s:Adres 4 | *s:Plik\n"
        "s:Q1AA | s:SINGLE-OP | n:12 | n:1200 | s:q1aa@example.org | s:Q1AA Q2BBB | "
        "s:\xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82\xc4\x87 | s:ul. \xc5\xb9r\xc3\xb3"
        "dlana 3 | "
        "s:00-001 Wie\xc5\x9b | - | - | s:a.log\n"
        "s:Q2BBB | s:MULTI-OP | n:3 | s:1.5k | - | - | "
        "s:Ma\xc5\x82gorzata \xc5\x9al\xc4\x85ska | s:\xc5\x9awi\xc4\x99tokrzyska 2 | - | - "
        "| - | s:b.log\n"
        "s:Q3CC | - | - | s:1234567890123456 | - | - | s:Jan\xef\xbf\xbdNowak | "
        "s:<32767 characters> | - | - | - | s:c.cbr\n"
        // The run's report.
        "sheet Uwagi | frozen A2 | filter A1:C4\n"
        "widths 60.7109 7.71094 8.71094\n"
        "*s:Rodzaj | *s:Znak | *s:Pliki\n"
        "s:Log bez linii QSO: c.cbr. | - | s:c.cbr\n"
        "s:Log bez START-OF-LOG: c.cbr (to mo\xc5\xbc"
        "e nie by\xc4\x87 log Cabrillo). | - | "
        "s:c.cbr\n"
        "s:Log z warto\xc5\x9b"
        "ci\xc4\x85 d\xc5\x82u\xc5\xbcsz\xc4\x85 ni\xc5\xbc 255 "
        "bajt\xc3\xb3w: c.cbr. | - | s:c.cbr\n");
    ASSERT_EQ(host.Completions.size(), 1U);
    EXPECT_EQ(host.Completions[0].WorkbookName, "zestawnik 20.12.2026.xlsx");
}

TEST(XlsxWorkbook, TheReportHasASheetOfItsOwnOneRemarkARow) {
    TTempFolder folder;
    TParticipantTable table;
    table.AddRow();
    table.Rows[0].Fields[colCallSign] = "Q1AA";
    table.Rows[0].File = "a.log";
    const std::vector<TRemark> remarks = {
        {TRemarkKind::SharedCallSign, "Q1AA", {"a.log", "b.log"}},
        {TRemarkKind::NoCallSign,
         "",
         {"\xa3\xf3"
          "d\x9f.log"}},
        {TRemarkKind::NoLogs, "", {}},
        // Each name is decoded on its own, and the report's own words stay as they are.
        {TRemarkKind::SkippedFile, "", {"\xb3.txt"}},
        {TRemarkKind::SharedCallSign, "Q2\xa3", {"\xb3.log", "\xc5\x82.cbr"}},
    };

    ASSERT_FALSE(Xlsx.Write(folder / "a.xlsx", table, remarks));

    const std::string dump = Dumped(folder / "a.xlsx");
    const std::string report = dump.substr(dump.find("sheet Uwagi"));
    EXPECT_EQ(report, "sheet Uwagi | frozen A2 | filter A1:C6\n"
                      "widths 47.7109 7.71094 13.7109\n"
                      "*s:Rodzaj | *s:Znak | *s:Pliki\n"
                      "s:Znak Q1AA w 2 logach: a.log, b.log. | s:Q1AA | s:a.log, b.log\n"
                      "s:Log bez znaku: \xc5\x81\xc3\xb3"
                      "d\xc5\xba.log. | - | "
                      "s:\xc5\x81\xc3\xb3"
                      "d\xc5\xba.log\n"
                      "s:W katalogu nie ma \xc5\xbc"
                      "adnego logu. | - | -\n"
                      "s:Pomini\xc4\x99ty plik: \xc5\x82.txt (nazwa bez .log i .cbr). | - | "
                      "s:\xc5\x82.txt\n"
                      "s:Znak Q2\xc5\x81 w 2 logach: \xc5\x82.log, \xc5\x82.cbr. | s:Q2\xc5\x81 | "
                      "s:\xc5\x82.log, \xc5\x82.cbr\n");

    // Without remarks, no such sheet.
    ASSERT_FALSE(Xlsx.Write(folder / "b.xlsx", table, {}));
    EXPECT_EQ(Dumped(folder / "b.xlsx").find("sheet Uwagi"), std::string::npos);
}

// A spreadsheet holds 15 digits exactly: a longer score stays text, as it was written.
TEST(XlsxWorkbook, AClaimedScoreOfUpTo15DigitsIsANumberALongerOneText) {
    TTempFolder folder;
    TParticipantTable table;
    for (const char* score : {"999999999999999", "1000000000000000"}) {
        TParticipant& row = table.Rows[table.AddRow()];
        row.Fields[colCallSign] = "Q1AA";
        row.Fields[colClaimedScore] = score;
        row.File = "a.log";
    }

    ASSERT_FALSE(Xlsx.Write(folder / "a.xlsx", table, {}));

    const std::string dump = Dumped(folder / "a.xlsx");
    const std::size_t rows = dump.find("\ns:") + 1;
    EXPECT_EQ(dump.substr(rows),
              "s:Q1AA | - | - | n:999999999999999 | - | - | - | - | - | - | - | "
              "s:a.log\n"
              "s:Q1AA | - | - | s:1000000000000000 | - | - | - | - | - | - | - | "
              "s:a.log\n");
}

TEST(XlsxWorkbook, AFileThatCannotBeWrittenGivesTheSystemsReason) {
    TTempFolder folder;
    const std::error_code reason = Xlsx.Write(folder / "missing" / "a.xlsx", {}, {});
    EXPECT_EQ(reason, std::errc::no_such_file_or_directory) << reason.message();
}

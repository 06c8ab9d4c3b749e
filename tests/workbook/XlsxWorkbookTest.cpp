// SPDX-License-Identifier: GPL-3.0-or-later

#include "XlsxWorkbook.h"

#include "WholeWorkbook.h"
#include "crosscheck/CrossCheck.h"
#include "crosscheck/QsoRows.h"

#include "RunList.h"
#include "TempFolder.h"
#include "TestCountries.h"
#include "TestRequest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What the command prints; it has to succeed.
std::string CommandOutput(const std::string& command) {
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

// The workbook as openpyxl reads it (see dump_workbook.py).
std::string Dumped(const std::filesystem::path& workbook) {
    return CommandOutput(std::string(DUMP_WORKBOOK) + " '" + workbook.string() + "' 2>&1");
}

const TXlsxWorkbook Xlsx;

// Runs the Python statements with the system's Python (zipfile to take a workbook apart); whether
// they ran.
bool RunPython(const std::string& statements) {
    const std::string command = "/usr/bin/python3 -c '" + statements + "'";
    return std::system(command.c_str()) == 0;
}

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
    TRunRequest request = TestRequest(folder.Path());
    request.Target.Workbook = &Xlsx;

    const TRunResult result = RunWithoutProgress(request);

    EXPECT_EQ(
        Dumped(folder / "zestawnik 20.12.2026.xlsx"),
        "sheet Uczestnicy | frozen A2 | filter A1:M4\n"
        "print landscape paper 9 | fit page True 1x0 | titles $1:$1 | footer &F / Strona &P z &N\n"
        "widths 7.71094 12.7109 8.71094 6.71094 17.7109 17.7109 13.7109 18.7109 255.711 12.7109 "
        "10.7109 10.7109 7.71094\n"
        "*s:Znak | *s:Kategoria | *s:Pasmo | *s:QSO | *s:Punkty | *s:E-mail | *s:Operatorzy | "
        "*s:Nazwisko i imię | *s:Adres 1 | *s:Adres 2 | *s:Adres 3 | *s:Adres 4 | *s:Plik\n"
        "s:Q1AA | s:SINGLE-OP | - | n:12 | n:1200 | s:q1aa@example.org | s:Q1AA Q2BBB | "
        "s:\xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82\xc4\x87 | s:ul. \xc5\xb9r\xc3\xb3"
        "dlana 3 | "
        "s:00-001 Wie\xc5\x9b | - | - | s:a.log\n"
        "s:Q2BBB | s:MULTI-OP | - | n:3 | s:1.5k | - | - | "
        "s:Ma\xc5\x82gorzata \xc5\x9al\xc4\x85ska | s:\xc5\x9awi\xc4\x99tokrzyska 2 | - | - "
        "| - | s:b.log\n"
        "s:Q3CC | - | - | - | s:1234567890123456 | - | - | s:Jan\xef\xbf\xbdNowak | "
        "s:<32767 characters> | - | - | - | s:c.cbr\n"
        // The run's report.
        "sheet Uwagi | frozen A2 | filter A1:C4\n"
        "print landscape paper 9 | fit page True 1x0 | titles $1:$1 | footer &F / Strona &P z &N\n"
        "widths 32.7109 7.71094 8.71094\n"
        "*s:Rodzaj | *s:Znak | *s:Pliki\n"
        "s:Log bez linii QSO | - | s:c.cbr\n"
        "s:Log bez START-OF-LOG | - | s:c.cbr\n"
        "s:Log z warto\xc5\x9b"
        "ci\xc4\x85 d\xc5\x82u\xc5\xbcsz\xc4\x85 ni\xc5\xbc 255 | - | s:c.cbr\n");
    EXPECT_EQ(result.WorkbookName, "zestawnik 20.12.2026.xlsx");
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
                      "print landscape paper 9 | fit page True 1x0 | titles $1:$1 | "
                      "footer &F / Strona &P z &N\n"
                      "widths 20.7109 7.71094 13.7109\n"
                      "*s:Rodzaj | *s:Znak | *s:Pliki\n"
                      "s:Znak w kilku logach | s:Q1AA | s:a.log, b.log\n"
                      "s:Log bez znaku | - | s:\xc5\x81\xc3\xb3"
                      "d\xc5\xba.log\n"
                      "s:Brak log\xc3\xb3w | - | -\n"
                      "s:Pomini\xc4\x99ty plik | - | s:\xc5\x82.txt\n"
                      "s:Znak w kilku logach | s:Q2\xc5\x81 | s:\xc5\x82.log, \xc5\x82.cbr\n");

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
              "s:Q1AA | - | - | - | n:999999999999999 | - | - | - | - | - | - | - | "
              "s:a.log\n"
              "s:Q1AA | - | - | - | s:1000000000000000 | - | - | - | - | - | - | - | "
              "s:a.log\n");
}

TEST(XlsxWorkbook, TheBandFollowsTheCategoryAsTheLogWroteIt) {
    TTempFolder folder;
    TParticipantTable table;
    for (const char* band : {"144 MHz", "", "1,3 GHz", "2M"}) {
        TParticipant& row = table.Rows[table.AddRow()];
        row.Fields[colCallSign] = "Q1AA";
        row.Fields[colCategory] = "S";
        row.Band = band;
        row.File = "a.edi";
    }

    ASSERT_FALSE(Xlsx.Write(folder / "a.xlsx", table, {}));

    const std::string dump = Dumped(folder / "a.xlsx");
    const std::size_t rows = dump.find("\ns:") + 1;
    EXPECT_EQ(dump.substr(rows),
              "s:Q1AA | s:S | s:144 MHz | - | - | - | - | - | - | - | - | - | s:a.edi\n"
              "s:Q1AA | s:S | - | - | - | - | - | - | - | - | - | - | s:a.edi\n"
              "s:Q1AA | s:S | s:1,3 GHz | - | - | - | - | - | - | - | - | - | s:a.edi\n"
              "s:Q1AA | s:S | s:2M | - | - | - | - | - | - | - | - | - | s:a.edi\n");
}

TEST(XlsxWorkbook, AFileThatCannotBeWrittenGivesTheSystemsReason) {
    TTempFolder folder;
    const std::error_code reason = Xlsx.Write(folder / "missing" / "a.xlsx", {}, {});
    EXPECT_EQ(reason, std::errc::no_such_file_or_directory) << reason.message();
}

// A workbook is known whole only when every part reads back to its end with its checksum right,
// every sheet's rows are all there, and every sheet's XML is closed: the faults a write that was
// never checked leaves. On a disk that fills up, the library's rows stop mid-way, and the sheet's
// end is written once the library has freed its own temporary file.
TEST(XlsxWorkbook, OnlyAWholeWorkbookReadsBackWhole) {
    TTempFolder folder;
    TParticipantTable table;
    for (int i = 0; i < 200; ++i) {
        table.AddRow();
        table.Rows.back().Fields[colCallSign] = "Q" + std::to_string(i) + "AA";
    }
    const std::filesystem::path whole = folder / "whole.xlsx";
    ASSERT_FALSE(Xlsx.Write(whole, table, {}));
    const std::string copy = "import shutil; shutil.copy(\"" + whole.string() + "\", \"" +
                             (folder / "bad.xlsx").string() + "\")";
    const std::string rezip = "import zipfile,sys; a=zipfile.ZipFile(\"" + whole.string() +
                              "\"); b=zipfile.ZipFile(\"" + (folder / "bad.xlsx").string() +
                              "\", \"w\", zipfile.ZIP_STORED); ";
    // Rezips the workbook with its sheet's XML changed by the expression of s, its bytes.
    const auto sheetChanged = [&rezip](const std::string& change) {
        return rezip + "[b.writestr(n, (lambda s: " + change +
               ")(a.read(n)) if n.startswith(\"xl/worksheets/\") else a.read(n)) for n in "
               "a.namelist()]; b.close()";
    };
    struct TCase {
        const char* Name;
        std::string Python; // makes bad.xlsx from whole.xlsx
        std::vector<std::size_t> SheetRows;
        bool Whole;
    };
    const TCase cases[] = {
        {"as written", copy, {201}, true},
        {"counted with a sheet more", copy, {201, 1}, false},
        {"counted with a row more", copy, {202}, false},
        {"cut short in the middle",
         "d=open(\"" + whole.string() + "\",\"rb\").read(); open(\"" +
             (folder / "bad.xlsx").string() + "\",\"wb\").write(d[:len(d)//2])",
         {201},
         false},
        {"a sheet whose XML stops mid-row", sheetChanged("s[:-40]"), {201}, false},
        {"a sheet whose last rows are lost, its end written",
         sheetChanged("s[:s.index(b\"<row r=\\\"150\\\"\")] + s[s.index(b\"</sheetData>\"):]"),
         {201},
         false},
        {"a sheet cut in its last row, its end written",
         sheetChanged("s[:s.index(b\"<row r=\\\"201\\\"\") + 30] + s[s.index(b\"</sheetData>\"):]"),
         {201},
         false},
        {"a sheet missing a row in the middle",
         sheetChanged(
             "s[:s.index(b\"<row r=\\\"100\\\"\")] + s[s.index(b\"<row r=\\\"101\\\"\"):]"),
         {201},
         false},
        {"a part whose bytes changed after its checksum",
         rezip + "[b.writestr(n, a.read(n)) for n in a.namelist()]; b.close(); p=\"" +
             (folder / "bad.xlsx").string() +
             "\"; d=open(p,\"rb\").read(); i=d.index(b\"Q7AA\"); "
             "open(p,\"wb\").write(d[:i]+b\"Q8\"+d[i+2:])",
         {201},
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(RunPython(c.Python));
        EXPECT_EQ(IsWholeWorkbook(folder / "bad.xlsx", c.SheetRows), c.Whole);
    }
}

// "_x" with four hex digits and "_" reads back as the character of that code: a value holding such
// a sequence keeps it, as every other value keeps its text.
TEST(XlsxWorkbook, AValueThatLooksLikeAnEscapedCharacterReadsBackAsItIs) {
    const std::vector<std::string> values = {"_x000D_",   "Q_x0041_", "a_x00e9_b_x0042_", "_x005F_",
                                             "__x0041__", "_x12_",    "_x00G1_",          "_x0041"};
    TTempFolder folder;
    TParticipantTable table;
    for (const std::string& value : values) {
        table.AddRow();
        table.Rows.back().Fields[colName] = value;
    }
    // Escaped, 5,000 of them would be longer than a cell holds: the value is cut where its
    // escaped text fills the cell, 2,520 of them and the underscore that starts the next one.
    table.AddRow();
    for (int i = 0; i < 5000; ++i) {
        table.Rows.back().Fields[colName] += "_x0041_";
    }

    ASSERT_FALSE(Xlsx.Write(folder / "a.xlsx", table, {}));

    const std::string dump = Dumped(folder / "a.xlsx");
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        EXPECT_NE(dump.find(" | s:" + value + " | "), std::string::npos) << dump;
    }
    EXPECT_NE(dump.find(" | s:<17641 characters> | "), std::string::npos) << dump;
}

namespace {

// The text of the last row of the workbook's second sheet, read from its XML: a million rows are
// too many for openpyxl in a test.
std::string LastReportRow(const std::filesystem::path& workbook, int sheet = 2) {
    const std::string command =
        "/usr/bin/python3 -c 'import zipfile,re,sys; d=zipfile.ZipFile(sys.argv[1]).read("
        "\"xl/worksheets/sheet" +
        std::to_string(sheet) +
        ".xml\").decode(); r=d[d.rindex(\"<row \"):]; "
        "print(re.search(\"r=\\\"([0-9]+)\\\"\", r).group(1), "
        "\" | \".join(re.findall(\"<t[^>]*>([^<]*)</t>\", r)))' '" +
        workbook.string() + "'";
    return CommandOutput(command);
}

} // namespace

// A report longer than a sheet holds stops at the sheet's last row, which counts the rest; the
// participants are written all the same.
TEST(XlsxWorkbook, AReportLongerThanASheetEndsCountingTheRest) {
    // Below the header a sheet holds 1,048,575 rows.
    struct TCase {
        std::size_t Remarks;
        std::string LastRow;
    };
    const TCase cases[] = {
        {1048575, "1048576 Pusty plik | 1048575.log\n"},
        {1048577, "1048576 \xe2\x80\xa6 i 3 dalsze uwagi.\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Remarks);
        TTempFolder folder;
        TParticipantTable table;
        table.AddRow();
        table.Rows[0].Fields[colCallSign] = "Q1AA";
        std::vector<TRemark> remarks;
        remarks.reserve(c.Remarks);
        for (std::size_t i = 1; i <= c.Remarks; ++i) {
            remarks.push_back({TRemarkKind::EmptyFile, "", {std::to_string(i) + ".log"}});
        }

        ASSERT_FALSE(Xlsx.Write(folder / "a.xlsx", table, remarks));

        EXPECT_EQ(LastReportRow(folder / "a.xlsx"), c.LastRow);
    }
}

namespace {

// The check's input of logs given as lines, the call sign their first line's.
TCheckInput
CheckInputOf(const std::vector<std::pair<std::string, std::vector<std::string>>>& logs) {
    TCheckInput input;
    for (const auto& [file, lines] : logs) {
        TLogQsos qsos;
        for (const std::string& line : lines) {
            qsos.Take(line);
        }
        input.AddLog(file, lines.front().substr(std::string_view("CALLSIGN: ").size()), qsos);
    }
    input.Finish();
    return input;
}

// The names of the workbook's sheets, read from its XML.
std::string SheetNames(const std::filesystem::path& workbook) {
    return CommandOutput("/usr/bin/python3 -c 'import zipfile,re,sys; print(\", \".join(re.findall("
                         "\"<sheet name=\\\"([^\\\"]*)\\\"\", zipfile.ZipFile(sys.argv[1]).read("
                         "\"xl/workbook.xml\").decode())))' '" +
                         workbook.string() + "'");
}

} // namespace

TEST(XlsxWorkbook, TheChecksSheetsHaveARowForEachCheckedLogAndEachQsoLine) {
    TTempFolder folder;
    TParticipantTable table;
    table.AddRow();
    table.Rows[0].Fields[colCallSign] = "Q1AA";
    const TCheckInput input = CheckInputOf({
        {"q1aa.log",
         {"CALLSIGN: Q1AA", "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 004",
          "QSO: 14025 CW 2026-03-01 0710 Q1AA 599 002 Q3CD 599 001", "QSO: 14025 CW 0720"}},
        {"q2bb.log", {"CALLSIGN: Q2BB", "QSO: 14025 CW 2026-03-01 0759 Q2BB 599 004 Q1AA 599 009"}},
        {"\xc5\x82\xc3\xb3"
         "d\xc5\xba.log",
         {"CALLSIGN: Q3CC", "QSO: 14025 CW 2026-03-01 0710 Q3CC 599 001 Q1AA 599 002"}},
    });
    // Q2BB's clock is off by nearly an hour: the window is widened for it.
    TCheckOptions options;
    options.WindowMinutes = 60;
    const TCheckResult result = CrossCheck(input, options);

    ASSERT_FALSE(Xlsx.WriteWithCheck(folder / "a.xlsx", table, {}, CheckSheetsOf(input, result)));

    const std::string dumped = Dumped(folder / "a.xlsx");
    const std::string checkSheets = dumped.substr(dumped.find("sheet Kontrola"));
    EXPECT_EQ(
        checkSheets,
        "sheet Kontrola | frozen A2 | filter A1:M4\n"
        "print landscape paper 9 | fit page True 1x0 | titles $1:$1 | footer &F / Strona &P z &N\n"
        "widths 7.71094 9.71094 6.71094 15.7109 10.7109 14.7109 14.7109 11.7109 11.7109 13.7109 "
        "14.7109 16.7109 15.7109\n"
        "*s:Znak | *s:Plik | *s:QSO | *s:Potwierdzone | *s:Procent | *s:Brak w logu | "
        "*s:B\xc5\x82\xc4\x99"
        "dny znak | *s:Unikalne | *s:Bez logu | *s:Powt\xc3\xb3rzone | "
        "*s:Poza czasem | *s:R\xc3\xb3\xc5\xbcna wymiana | *s:Przesuni\xc4\x99"
        "cie\n"
        "s:Q1AA | s:q1aa.log | n:3 | n:1 | n:33.3 | n:0 | n:1 | n:0 | n:0 | n:0 | n:0 | n:0 | -\n"
        "s:Q2BB | s:q2bb.log | n:1 | n:1 | n:100 | n:0 | n:0 | n:0 | n:0 | n:0 | n:0 | n:1 | -\n"
        "s:Q3CC | s:\xc5\x82\xc3\xb3"
        "d\xc5\xba.log | n:1 | n:1 | n:100 | n:0 | n:0 | n:0 | n:0 | "
        "n:0 | n:0 | n:0 | -\n"
        "sheet QSO | frozen A2 | filter A1:L6\n"
        "print landscape paper 9 | fit page True 1x0 | titles $1:$1 | footer &F / Strona &P z &N\n"
        "widths 9.71094 8.71094 7.71094 15.7109 8.71094 9.71094 17.7109 18.7109 29.7109 21.7109 "
        "22.7109 16.7109\n"
        "*s:Plik | *s:Linia | *s:Znak | *s:Korespondent | *s:Pasmo | *s:Emisja | *s:Czas | "
        "*s:Status | *s:Uwagi | *s:Plik korespondenta | *s:Linia korespondenta | "
        "*s:R\xc3\xb3\xc5\xbcnica czasu\n"
        "s:q1aa.log | n:2 | s:Q1AA | s:Q2BB | s:20m | s:CW | s:2026-03-01 07:00 | s:potwierdzone | "
        "s:r\xc3\xb3\xc5\xbcna wymiana nadana | s:q2bb.log | n:2 | n:-59\n"
        "s:q1aa.log | n:3 | s:Q1AA | s:Q3CD | s:20m | s:CW | s:2026-03-01 07:10 | "
        "s:b\xc5\x82\xc4\x99"
        "dny znak | - | s:\xc5\x82\xc3\xb3"
        "d\xc5\xba.log | n:2 | n:0\n"
        "s:q1aa.log | n:4 | s:Q1AA | - | - | - | - | s:nieczytelna linia | - | - | - | -\n"
        "s:q2bb.log | n:2 | s:Q2BB | s:Q1AA | s:20m | s:CW | s:2026-03-01 07:59 | s:potwierdzone | "
        "s:r\xc3\xb3\xc5\xbcna wymiana odebrana | s:q1aa.log | n:2 | n:59\n"
        "s:\xc5\x82\xc3\xb3"
        "d\xc5\xba.log | n:2 | s:Q3CC | s:Q1AA | s:20m | s:CW | s:2026-03-01 07:10 | "
        "s:potwierdzone | s:korespondent przekr\xc4\x99"
        "ci\xc5\x82 znak | s:q1aa.log | n:3 | n:0\n");
}

// QSO lines past a sheet's last row go on to "QSO 2".
TEST(XlsxWorkbook, QsoLinesPastASheetsLastRowGoOnToTheNextSheet) {
    TTempFolder folder;
    TParticipantTable table;
    table.AddRow();
    table.Rows[0].File = "q1aa.log";
    std::vector<std::string> lines(1048577,
                                   "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 001");
    lines.front() = "CALLSIGN: Q1AA";
    const TCheckInput input = CheckInputOf({{"q1aa.log", lines}});
    const TCheckResult result = CrossCheck(input, {});

    const std::error_code reason =
        Xlsx.WriteWithCheck(folder / "a.xlsx", table, {}, CheckSheetsOf(input, result));
    ASSERT_FALSE(reason) << reason.message();

    EXPECT_EQ(SheetNames(folder / "a.xlsx"), "Uczestnicy, Kontrola, QSO, QSO 2\n");
    // 1,048,576 QSO lines: the sheet's 1,048,575 rows, and one more.
    EXPECT_EQ(LastReportRow(folder / "a.xlsx", 4),
              "2 q1aa.log | Q1AA | Q2BB | 20m | CW | 2026-03-01 07:00 | powt\xc3\xb3rzone\n");
}

namespace {

// Rules of our own: 2 points a QSO, each country a multiplier once, one category of single
// operators.
constexpr std::string_view ScoredRules =
    "identifier: Q-TEST\nname: Zawody Q\n"
    "categories:\n"
    "  - {name: SO, operator_mode: single, bands: [all]}\n"
    "scoring:\n"
    "  qsos:\n"
    "    - {value: 2}\n"
    "  multis:\n"
    "    - {property: dxcc_entity, band_rule: once, value: 1}\n";

// Q5AA works Q7AA and Q1AA twice each, and Q7BB, who sent no log; Q7AA claims a score in words;
// Q1AA, a multi-operator station, is in no category of the rules.
void WriteScoredFolder(const TTempFolder& folder) {
    folder.Write("zasady.yaml", ScoredRules);
    folder.Write("cty.dat", TestCountryFile);
    folder.Write("q5aa.log",
                 "START-OF-LOG: 3.0\r\nCALLSIGN: Q5AA\r\nCATEGORY-OPERATOR: SINGLE-OP\r\n"
                 "CATEGORY-BAND: ALL\r\nCLAIMED-SCORE: 20\r\n"
                 "QSO: 14025 CW 2026-04-04 1200 Q5AA 599 001 Q7AA 599 001\r\n"
                 "QSO: 14026 CW 2026-04-04 1201 Q5AA 599 002 Q1AA 599 001\r\n"
                 "QSO: 7025 CW 2026-04-04 1210 Q5AA 599 003 Q7AA 599 002\r\n"
                 "QSO: 7026 CW 2026-04-04 1220 Q5AA 599 004 Q7BB 599 001\r\n"
                 "QSO: 7030 CW 2026-04-04 1230 Q5AA 599 005 Q1AA 599 002\r\n"
                 "END-OF-LOG:\r\n");
    folder.Write("q7aa.log",
                 "START-OF-LOG: 3.0\r\nCALLSIGN: Q7AA\r\nCATEGORY-OPERATOR: SINGLE-OP\r\n"
                 "CATEGORY-BAND: ALL\r\nCLAIMED-SCORE: ok. 4\r\n"
                 "QSO: 14025 CW 2026-04-04 1200 Q7AA 599 001 Q5AA 599 001\r\n"
                 "QSO: 7025 CW 2026-04-04 1210 Q7AA 599 002 Q5AA 599 003\r\n"
                 "END-OF-LOG:\r\n");
    folder.Write("q1aa.log",
                 "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\nCATEGORY-OPERATOR: MULTI-OP\r\n"
                 "CATEGORY-BAND: ALL\r\n"
                 "QSO: 14026 CW 2026-04-04 1201 Q1AA 599 001 Q5AA 599 002\r\n"
                 "END-OF-LOG:\r\n");
}

// The workbook of a run of the folder by its rules, with or without the check, from its sheet
// "Wyniki" on, or from another.
std::string ScoresSheet(const TTempFolder& folder, bool check,
                        std::string_view from = "sheet Wyniki") {
    TRunRequest request = TestRequest(folder.Path());
    request.Target.Workbook = &Xlsx;
    request.Target.WorkbookFile = folder / "wyniki.xlsx";
    request.CountryFile = folder / "cty.dat";
    if (check) {
        request.Check.emplace();
    }
    RunWithoutProgress(request);
    const std::string dumped = Dumped(folder / "wyniki.xlsx");
    const std::size_t sheet = dumped.find(from);
    return sheet == std::string::npos ? dumped : dumped.substr(sheet);
}

} // namespace

// One row a scored log in the results' order, ranked in its category, the numbers as numbers;
// the claimed score a number only where it is one.
TEST(XlsxWorkbook, TheScoresSheetHasARowForEachLogInTheResultsOrder) {
    TTempFolder folder;
    WriteScoredFolder(folder);

    // A repeat of a call adds nothing: as logged, Q5AA has 3 QSOs, 6 points, dl and k, 12. Checked,
    // its QSO with Q7BB, a call no other log holds, is gone: 8, a third less.
    EXPECT_EQ(
        ScoresSheet(folder, true),
        "sheet Wyniki | frozen A2 | filter A1:K4\n"
        "print landscape paper 9 | fit page True 1x0 | titles $1:$1 | footer &F / Strona &P z &N\n"
        "widths 10.7109 7.71094 14.7109 6.71094 9.71094 11.7109 8.71094 15.7109 18.7109 11.7109 "
        "9.71094\n"
        "*s:Miejsce | *s:Znak | *s:Kategoria | *s:QSO | *s:Punkty | *s:Mno\xc5\xbcniki | "
        "*s:Wynik | *s:Wynik z logu | *s:Wynik zg\xc5\x82oszony | *s:Redukcja | *s:Plik\n"
        "n:1 | s:Q5AA | s:SINGLE-OP ALL | n:2 | n:4 | n:2 | n:8 | n:12 | n:20 | n:33.3 | "
        "s:q5aa.log\n"
        "n:2 | s:Q7AA | s:SINGLE-OP ALL | n:1 | n:2 | n:1 | n:2 | n:2 | s:OK. 4 | n:0 | "
        "s:q7aa.log\n"
        "n:1 | s:Q1AA | s:MULTI-OP ALL | n:1 | n:2 | n:1 | n:2 | n:2 | - | n:0 | s:q1aa.log\n");

    // Unchecked, "Wynik" is the score as logged, and nothing is reduced.
    const std::string unchecked = ScoresSheet(folder, false);
    EXPECT_NE(unchecked.find("n:1 | s:Q5AA | s:SINGLE-OP ALL | n:3 | n:6 | n:2 | n:12 | n:12 | "
                             "n:20 | - | s:q5aa.log\n"),
              std::string::npos)
        << unchecked;
}

// Scored, the QSO sheet has each line's points as checked and the multipliers it brought after
// the time's difference: a repeat and a removed QSO add nothing, nor bring their country again.
TEST(XlsxWorkbook, ScoredTheQsoSheetHasEachLinesPointsAndMultipliers) {
    TTempFolder folder;
    WriteScoredFolder(folder);

    const std::string sheets = ScoresSheet(folder, true, "sheet QSO");
    EXPECT_EQ(
        sheets.substr(0, sheets.find("sheet Wyniki")),
        "sheet QSO | frozen A2 | filter A1:N9\n"
        "print landscape paper 9 | fit page True 1x0 | titles $1:$1 | footer &F / Strona &P z &N\n"
        "widths 9.71094 8.71094 7.71094 15.7109 8.71094 9.71094 17.7109 26.7109 8.71094 21.7109 "
        "22.7109 16.7109 9.71094 10.7109\n"
        "*s:Plik | *s:Linia | *s:Znak | *s:Korespondent | *s:Pasmo | *s:Emisja | *s:Czas | "
        "*s:Status | *s:Uwagi | *s:Plik korespondenta | *s:Linia korespondenta | "
        "*s:R\xc3\xb3\xc5\xbcnica czasu | *s:Punkty | *s:Mno\xc5\xbcnik\n"
        "s:q1aa.log | n:5 | s:Q1AA | s:Q5AA | s:20m | s:CW | s:2026-04-04 12:01 | s:potwierdzone | "
        "- | s:q5aa.log | n:7 | n:0 | n:2 | s:sp\n"
        "s:q5aa.log | n:6 | s:Q5AA | s:Q7AA | s:20m | s:CW | s:2026-04-04 12:00 | s:potwierdzone | "
        "- | s:q7aa.log | n:6 | n:0 | n:2 | s:dl\n"
        "s:q5aa.log | n:7 | s:Q5AA | s:Q1AA | s:20m | s:CW | s:2026-04-04 12:01 | s:potwierdzone | "
        "- | s:q1aa.log | n:5 | n:0 | n:2 | s:k\n"
        "s:q5aa.log | n:8 | s:Q5AA | s:Q7AA | s:40m | s:CW | s:2026-04-04 12:10 | s:potwierdzone | "
        "- | s:q7aa.log | n:7 | n:0 | n:0 | -\n"
        "s:q5aa.log | n:9 | s:Q5AA | s:Q7BB | s:40m | s:CW | s:2026-04-04 12:20 | s:unikalny | - | "
        "- | - | - | n:0 | -\n"
        "s:q5aa.log | n:10 | s:Q5AA | s:Q1AA | s:40m | s:CW | s:2026-04-04 12:30 | "
        "s:brak w logu korespondenta | - | - | - | - | n:0 | -\n"
        "s:q7aa.log | n:6 | s:Q7AA | s:Q5AA | s:20m | s:CW | s:2026-04-04 12:00 | s:potwierdzone | "
        "- | s:q5aa.log | n:6 | n:0 | n:2 | s:sp\n"
        "s:q7aa.log | n:7 | s:Q7AA | s:Q5AA | s:40m | s:CW | s:2026-04-04 12:10 | s:potwierdzone | "
        "- | s:q5aa.log | n:8 | n:0 | n:0 | -\n");

    // Without rules the sheet is the check's alone.
    std::filesystem::remove(folder / "zasady.yaml");
    const std::string unscored = ScoresSheet(folder, true, "sheet QSO");
    EXPECT_NE(unscored.find("filter A1:L9\n"), std::string::npos) << unscored;
    EXPECT_NE(unscored.find("*s:R\xc3\xb3\xc5\xbcnica czasu\ns:q1aa.log | n:5 | s:Q1AA | s:Q5AA | "
                            "s:20m | s:CW | s:2026-04-04 12:01 | s:potwierdzone | - | s:q5aa.log | "
                            "n:7 | n:0\n"),
              std::string::npos)
        << unscored;
}

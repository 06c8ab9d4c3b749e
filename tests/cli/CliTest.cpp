// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fifos.h"
#include "FolderNames.h"
#include "ListFileName.h"
#include "ProgramRun.h"
#include "SystemProbes.h"
#include "TempFolder.h"
#include "Unprivileged.h"
#include "Utf8Path.h"
#include "WorkbookFile.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using TArgs = std::vector<std::string>;
using TNames = std::vector<std::string>;
using TResult = TProgramResult;

// Wraps RunProgram for zestawnik-cli. By default standard error goes to a file, so the program
// sees no terminal; a test can ask for a terminal, send standard output to a named file, or pass a
// function that runs in the child before the program starts.
TResult RunCli(const TArgs& args, const std::filesystem::path& workingFolder,
               TErrorStream errorStream = TErrorStream::File,
               const std::filesystem::path& standardOutput = {}, unsigned short terminalColumns = 0,
               const std::function<void()>& beforeStart = {}) {
    TResult result = RunProgram(ZESTAWNIK_CLI, args, workingFolder, errorStream, standardOutput,
                                terminalColumns, beforeStart);
    // The failure is not fatal: the result is still returned, so the test's own comparisons show
    // how far the run came.
    if (result.Status < 0) {
        ADD_FAILURE() << "zestawnik-cli did not run to its end";
    }
    return result;
}

// Makes a readable label for SCOPED_TRACE. A space follows every argument, the last one too, so
// the text is not meant to be compared.
std::string Joined(const TArgs& args) {
    std::string text;
    for (const auto& arg : args) {
        text += arg + " ";
    }
    return text;
}

// Adds the folder as the last argument. The arguments are taken by value, so a case's own options
// stay unchanged and can be used again.
TArgs With(TArgs args, const std::filesystem::path& folder) {
    args.push_back(folder.string());
    return args;
}

// What the command line prints on standard error after a run over the folder of CliRun: the
// completion message (where the list went, the logs read in words), then the report of the one
// file there that is no log.
std::string Completion(std::string_view written, std::string_view logs) {
    // The caller passes the number with its Polish noun, such as "2 logi" or "32 logi", and the
    // sentence about the output with its full stop. The remark about notes.txt is fixed, so this
    // fits just those runs where that file is still in the folder.
    return "Analiza zakończona!\n" + std::string(written) + "\n\nSprawdzono " + std::string(logs) +
           ".\n\nUwagi (1):\nPominięty plik: notes.txt (nazwa bez .log, .cbr i .edi).\n";
}

// Two logs that fill every column, one with CR LF ends and one with LF ends, and a file that is
// not a log.
class CliRun : public ::testing::Test {
protected:
    // Written anew for each test, since the fixture is constructed for each one. The second log
    // lacks most of the fields, which shows how a column looks when one of its rows is blank.
    CliRun() {
        std::string first = "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\nCATEGORY: single-op all low\r\n"
                            "E-MAIL: Q1AA@Example.ORG\r\nNAME: Jan Nowak\r\n"
                            "OPERATORS: Q1AA Q2BBB\r\nADDRESS: ul. X 1\r\nADDRESS: 00-000 Y\r\n"
                            "CLAIMED-SCORE: 1200\r\n";
        // Twelve QSO lines against the three of b.cbr, so the column of counts has to align
        // numbers of one and two digits.
        for (int i = 0; i < 12; ++i) {
            first += "QSO: 14000 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n";
        }
        first += "END-OF-LOG:\r\n";
        Logs.Write("a.log", first);
        // Bare "QSO: 1" lines are enough to be counted, and the category "c1 low" has a digit in
        // its first word, which the default list shortens to "C".
        Logs.Write("b.cbr", "START-OF-LOG: 2.0\nCALLSIGN: Q2BBB\nCATEGORY: c1 low\n"
                            "QSO: 1\nQSO: 2\nQSO: 3\nEND-OF-LOG:\n");
        // Its contents would pass for a log, but its name does not end in .log, .cbr or .edi, and
        // the name decides.
        Logs.Write("notes.txt", "CALLSIGN: Q9XX\r\n");
    }

    // Enough further logs, q0.log and on, for a run long enough to show its progress.
    void AddLogs(int count) const {
        for (int i = 0; i < count; ++i) {
            const std::string number = std::to_string(i);
            // Nothing but the call sign differs from log to log, and each has a QSO line, so the
            // added logs bring no remarks with them.
            Logs.Write("q" + number + ".log",
                       "START-OF-LOG: 3.0\r\nCALLSIGN: Q" + number + "\r\nQSO: 1\r\n");
        }
    }

    TTempFolder Logs;
    // Kept apart from the logs, so a test can tell the two places for output from each other: the
    // default list goes into the folder of the logs, a relative -o into the folder where the
    // program was started.
    TTempFolder WorkingFolder;
    // What the logs' folder holds before a run; comparing with it afterwards shows that nothing
    // was written there.
    const TNames LogsOnly = {"a.log", "b.cbr", "notes.txt"};
};

} // namespace

TEST_F(CliRun, EachOptionGivesItsColumnsOnStandardOutput) {
    struct TCase {
        TArgs Options;
        std::string_view List;
    };
    // Every expected list ends its lines with CR LF and pads the shorter row to the width of the
    // column. By default a category is cut to its first word in capitals, "c1 low" giving "C";
    // --whole-category keeps it as written. The e-mail is put in small letters. With both address
    // options the columns win, which is why the last two address cases expect the same text.
    const TCase cases[] = {
        {{},
         "Q1AA   SINGLE-OP    \r\n"
         "Q2BBB  C            \r\n"},
        {{"--no-category"},
         "Q1AA   \r\n"
         "Q2BBB  \r\n"},
        {{"--whole-category"},
         "Q1AA   single-op all low    \r\n"
         "Q2BBB  c1 low               \r\n"},
        {{"--no-category", "--qso"},
         "Q1AA      12  \r\n"
         "Q2BBB      3  \r\n"},
        {{"--no-category", "--points"},
         "Q1AA     1200  \r\n"
         "Q2BBB          \r\n"},
        {{"--no-category", "--email"},
         "Q1AA   q1aa@example.org  \r\n"
         "Q2BBB                    \r\n"},
        {{"--no-category", "--operators"},
         "Q1AA   Q1AA Q2BBB  \r\n"
         "Q2BBB              \r\n"},
        {{"--no-category", "--name"},
         "Q1AA   Jan Nowak   \r\n"
         "Q2BBB              \r\n"},
        {{"--no-category", "--address"},
         "Q1AA   ul. X 1 00-000 Y  \r\n"
         "Q2BBB     \r\n"},
        {{"--no-category", "--address-columns"},
         "Q1AA   ul. X 1   00-000 Y          \r\n"
         "Q2BBB                              \r\n"},
        {{"--no-category", "--address", "--address-columns"},
         "Q1AA   ul. X 1   00-000 Y          \r\n"
         "Q2BBB                              \r\n"},
        {{"--whole-category", "--qso", "--points", "--email", "--operators", "--name", "--address"},
         "Q1AA   single-op all low       12    1200  q1aa@example.org  Q1AA Q2BBB  Jan Nowak   ul. "
         "X 1 00-000 Y  \r\n"
         "Q2BBB  c1 low                   3                                                       "
         "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.Options));
        TArgs args = c.Options;
        // "-o -" is added to each case, so the list can be read from standard output and no file
        // is made.
        args.insert(args.end(), {"-o", "-"});
        const TResult result = RunCli(With(args, Logs.Path()), WorkingFolder.Path());
        EXPECT_EQ(result.Status, 0);
        EXPECT_EQ(result.Out, c.List);
        // The message is the same whatever the columns, and it goes to standard error, out of the
        // way of the list.
        EXPECT_EQ(result.Err, Completion("Wyniki wypisane na standardowe wyjście.", "2 logi"));
        EXPECT_EQ(NamesIn(Logs.Path()), LogsOnly);
    }
}

// The hint names the logs with the Polish plural, and one log as "jego".
TEST(Cli, TheCabrillo3HintCountsTheLogsInPolish) {
    const struct {
        int Logs;
        // The three counts stand for the three Polish forms: 1 log, 2 logi, 5 logów. The pronoun
        // changes just for one: "jego", otherwise "ich".
        std::string_view Hint;
    } cases[] = {
        {1, "1 log z nagłówkami Cabrillo 3. Dodaj --cabrillo3, aby odczytać jego e-mail, "
            "kategorię i adres."},
        {2, "2 logi z nagłówkami Cabrillo 3. Dodaj --cabrillo3, aby odczytać ich e-mail, "
            "kategorię i adres."},
        {5, "5 logów z nagłówkami Cabrillo 3. Dodaj --cabrillo3, aby odczytać ich e-mail, "
            "kategorię i adres."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Logs);
        const TTempFolder logs;
        for (int i = 0; i < c.Logs; ++i) {
            // Appended, not "Q" + std::to_string(i): MinGW's GCC 12 warns falsely on that.
            std::string call = "Q";
            call += std::to_string(i) + "AA";
            // EMAIL is the Cabrillo 3 spelling, and it is the tag that brings the hint: the logs
            // of CliRun also say START-OF-LOG: 3.0 but have E-MAIL, and their message carries no
            // hint.
            logs.Write(call + ".log", "START-OF-LOG: 3.0\nCALLSIGN: " + call +
                                          "\nEMAIL: x@example.org\nQSO: 1\nEND-OF-LOG:\n");
        }
        const TResult result = RunCli({"-o", "-", logs.Path().string()}, logs.Path());
        EXPECT_EQ(result.Status, 0);
        // The hint stands in a paragraph of its own after the number of logs, and without remarks
        // it ends the message.
        EXPECT_EQ(result.Err, "Analiza zakończona!\nWyniki wypisane na standardowe wyjście.\n\n"
                              "Sprawdzono " +
                                  std::string(c.Logs == 1   ? "1 log"
                                              : c.Logs == 2 ? "2 logi"
                                                            : "5 logów") +
                                  ".\n\n" + std::string(c.Hint) + "\n");
    }
}

TEST_F(CliRun, TheExampleLogsReadWithAndWithoutTheCabrillo3Tags) {
    // The three columns that the hint speaks of, so the two runs differ exactly where --cabrillo3
    // matters.
    const TArgs options = {"--whole-category", "--email", "--address", "-o", "-"};
    const TResult older = RunCli(With(options, ZESTAWNIK_EXAMPLES), WorkingFolder.Path());
    EXPECT_EQ(older.Status, 0);
    // Without the option Q1AA has no category and Q5EE neither category nor e-mail, since their
    // logs give these in Cabrillo 3 tags. The bytes such as \x9c and \xb3 are Polish letters in
    // Windows-1250, the list's encoding unless --utf8 is given.
    EXPECT_EQ(
        older.Out,
        "Q1AA                        q1aa@example.org  ul. Polna 1 00-001 Wie\x9c  \r\n"
        "Q2BBB  SINGLE-OP ALL LOW                      Testowa 5 11-111 Miasteczko Polska \r\n"
        "Q3CC   CHECKLOG                                  \r\n"
        "Q4DD   multi-op all high    q4dd@example.net  D\xb3uga 17 22-222 Zak\xb9tek  \r\n"
        "Q5EE                                          ul. Zielona 12/3   \r\n");
    // Three of them carry Cabrillo 3 tags: q1aa.log, q3cc-checklog.log, q5ee.cbr.
    const std::string report = "\nUwagi (2):\n"
                               "Pominięty plik: notes.txt (nazwa bez .log, .cbr i .edi).\n"
                               "Log bez linii QSO: q3cc-checklog.log.\n";
    // The hint comes between the number of logs and the remarks; the remarks themselves are shared
    // with the second run.
    EXPECT_EQ(older.Err, "Analiza zakończona!\nWyniki wypisane na standardowe wyjście.\n\n"
                         "Sprawdzono 5 logów.\n\n"
                         "3 logi z nagłówkami Cabrillo 3. Dodaj --cabrillo3, aby odczytać "
                         "ich e-mail, kategorię i adres.\n" +
                             report);

    TArgs cabrillo3 = options;
    cabrillo3.push_back("--cabrillo3");
    const TResult newer = RunCli(With(cabrillo3, ZESTAWNIK_EXAMPLES), WorkingFolder.Path());
    EXPECT_EQ(newer.Status, 0);
    // Q1AA now has its category put together from several tags. Q5EE's is the longest and sets the
    // width of the column for the other rows.
    EXPECT_EQ(
        newer.Out,
        "Q1AA   SINGLE-OP ALL LOW CW                                   q1aa@example.org  "
        "ul. Polna 1 00-001 Wie\x9c  \r\n"
        "Q2BBB  SINGLE-OP ALL LOW                                                        "
        "Testowa 5 11-111 Miasteczko Polska \r\n"
        "Q3CC   CHECKLOG                                                                    \r\n"
        "Q4DD   multi-op all high                                      q4dd@example.net  "
        "D\xb3uga 17 22-222 Zak\xb9tek  \r\n"
        "Q5EE   SINGLE-OP 80M LOW SSB NON-ASSISTED FIXED ONE ROOKIE    q5ee@example.com  "
        "ul. Zielona 12/3 80-001 Gda\xf1sk pomorskie Polska\r\n");
    // Once the tags are read there is nothing to hint at, so that paragraph goes, while the two
    // remarks stay word for word.
    EXPECT_EQ(newer.Err, "Analiza zakończona!\nWyniki wypisane na standardowe wyjście.\n\n"
                         "Sprawdzono 5 logów.\n" +
                             report);
}

// A tag counts only where it begins a line: another tag ending in it is not read as it, nor is
// the Cabrillo 3 box ticked for it.
TEST(Cli, ATagCountsOnlyWhereItBeginsTheLine) {
    const TTempFolder logs;
    logs.Write("q1aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                           "HQ-CATEGORY: Single Operator, High Power\r\n"
                           "X-E-MAIL: q1aa@example.org\r\nSOAPBOX: NAME: Jan\r\n"
                           "QSO: 14000 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n"
                           "END-OF-LOG:\r\n");
    const TResult result =
        RunCli({"--whole-category", "--email", "-o", "-", logs.Path().string()}, logs.Path());
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out, "Q1AA          \r\n");
    EXPECT_EQ(result.Err, "Analiza zakończona!\nWyniki wypisane na standardowe wyjście.\n\n"
                          "Sprawdzono 1 log.\n");
}

// The VHF example: EDI logs, each showing one rule, among Cabrillo ones, in one list in listing
// order.
TEST_F(CliRun, TheVhfExampleReadsEdiAndCabrilloLogsIntoOneList) {
    const TArgs options = {
        "--whole-category", "--qso",     "--points", "--email", "--operators",
        "--name",           "--address", "-o",       "-",       ZESTAWNIK_EXAMPLES "/vhf"};
    const TResult result = RunCli(options, WorkingFolder.Path());
    EXPECT_EQ(result.Status, 0);
    // Twelve rows for twelve logs; the first has no call sign, as bez-znaku.edi sorts before the q
    // files. Q5EE's count is blank and not 0, since its log has no QSO lines. The literal is
    // broken before "d\x9f" because "d" is a hexadecimal digit and would be read into the \xf3
    // before it.
    EXPECT_EQ(result.Out, "      Single Op       1      10                                         "
                          "Jan Kowalski      \r\n"
                          "Q1AA  Single Op       3    1234  q1aa@example.org  Q1AA Q2BB Q3CC Q4DD  "
                          "Jan Kowalski   ul. Polna 1 skr. poczt. 12 00-950 Warszawa Polska\r\n"
                          "Q1AA  Single Op       1     100                                         "
                          "Jan Kowalski      \r\n"
                          "Q1AA  Single Op       2     456                                         "
                          "Jan Kowalski      \r\n"
                          "Q1AA                  2      77                                         "
                          "Jan Kowalski      \r\n"
                          "Q2BB  Single Op       2      88                                         "
                          "Pawe\xb3 W\xf3jcik   ul. \x8cwi\xeatokrzyska 5 90-002 \xa3\xf3"
                          "d\x9f  \r\n"
                          "Q3CC  Single Op       4     400                                         "
                          "Jan Kowalski      \r\n"
                          "Q4DD  Single Op       3     500                                         "
                          "Jan Kowalski      \r\n"
                          "Q5EE  Single Op               0                                         "
                          "Jan Kowalski      \r\n"
                          "Q6FF  Single Op       1      20                                         "
                          "Jan Kowalski      \r\n"
                          "Q7GG  Single Op       1      30                                         "
                          "Jan Kowalski      \r\n"
                          "Q8HH  MULTI-ONE       1       9                                         "
                          "                  \r\n");
    // Q1AA has four rows, yet the remark about two logs names just q1aa-144.edi and q1aa-2m.edi.
    // For Q4DD the log declares 5 QSOs but holds 3 records, and the list shows the 3. A missing
    // REG1TEST line brings a remark but does not keep q6ff.edi out.
    EXPECT_EQ(result.Err,
              "Analiza zakończona!\nWyniki wypisane na standardowe wyjście.\n\n"
              "Sprawdzono 12 logów.\n\n"
              "1 log z nagłówkami Cabrillo 3. Dodaj --cabrillo3, aby odczytać jego e-mail, "
              "kategorię i adres.\n\n"
              "Uwagi (6):\n"
              "Pominięty plik: regulamin.txt (nazwa bez .log, .cbr i .edi).\n"
              "Log bez znaku: bez-znaku.edi.\n"
              "Znak Q1AA w 2 logach: q1aa-144.edi, q1aa-2m.edi.\n"
              "Log bez linii QSO: q5ee.edi.\n"
              "Log bez nagłówka REG1TEST: q6ff.edi (to może nie być log EDI).\n"
              "Log z CQSOs=5, a rekordów 3: q4dd.edi.\n");

    // The Windows-1250 name and town of q2bb.edi, in the UTF-8 list.
    const TResult utf8 =
        RunCli({"--name", "--address", "--utf8", "-o", "-", ZESTAWNIK_EXAMPLES "/vhf"},
               WorkingFolder.Path());
    // The same name and town as in the list above, where "ł" was the one byte \xb3, now expected
    // as UTF-8.
    EXPECT_NE(utf8.Out.find("\r\nQ2BB  SINGLE       Paweł Wójcik   ul. Świętokrzyska 5 90-002 "
                            "Łódź  \r\n"),
              std::string::npos)
        << utf8.Out;
}

// UTF-16 EDI logs, one by its name and one by its first line, are read as UTF-8 ones.
TEST(Cli, EdiLogsSavedAsUtf16AreReadLikeAnyOther) {
    // Puts the byte order mark first, FF FE for little endian and FE FF for big, then pairs each
    // character with a zero byte. That is right for ASCII text alone, which is what the log below
    // holds.
    const auto utf16 = [](std::string_view text, bool littleEndian) {
        std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
        for (const char c : text) {
            // The braces make a string of the two characters listed; with parentheses the same
            // arguments would mean a count and a character to repeat.
            bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
        }
        return bytes;
    };
    // CQSOs=2 agrees with the two records, so no remark about the number of QSOs joins the
    // expected message.
    const std::string log = "[REG1TEST;1]\r\nPCall=Q1AA\r\nPSect=SO\r\nCQSOs=2;1\r\n"
                            "[QSORecords;2]\r\n261205;1200;Q9ZA;1;59;001;59;001;;JO90KA;1;;N;N;\r\n"
                            "261205;1201;Q9ZB;1;59;002;59;002;;JO90KA;1;;N;N;\r\n";
    TTempFolder logs;
    // The first file is known as EDI from its name, the second, a .log, just from its [REG1TEST
    // line, which can be recognised only after the UTF-16 has been decoded.
    logs.Write("a.edi", utf16(log, true));
    logs.Write("b.log", utf16(log, false));
    TTempFolder workingFolder;
    const TResult result = RunCli({"--qso", "-o", "-", logs.Path().string()}, workingFolder.Path());
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out, "Q1AA  SO       2  \r\nQ1AA  SO       2  \r\n");
    // The remark about one call sign in two logs shows that PCall was read from both files.
    EXPECT_EQ(result.Err, "Analiza zakończona!\nWyniki wypisane na standardowe wyjście.\n\n"
                          "Sprawdzono 2 logi.\n\nUwagi (1):\n"
                          "Znak Q1AA w 2 logach: a.edi, b.log.\n");
}

// An empty file named like a log keeps its row, and its one remark says it is empty.
TEST_F(CliRun, AnEmptyLogFileGetsItsRowAndOneRemark) {
    // Zero bytes under a name that counts as a log: the file is listed and counted, not passed
    // over.
    Logs.Write("c.log", "");
    const TResult result = RunCli({"-o", "-", Logs.Path().string()}, WorkingFolder.Path());
    EXPECT_EQ(result.Status, 0);
    // The third row is blanks alone, as wide as the others.
    EXPECT_EQ(result.Out, "Q1AA   SINGLE-OP    \r\n"
                          "Q2BBB  C            \r\n"
                          "                    \r\n");
    // The empty file could also be said to lack a call sign, QSO lines and START-OF-LOG; the one
    // remark stands in place of them all.
    EXPECT_EQ(result.Err, "Analiza zakończona!\nWyniki wypisane na standardowe wyjście.\n\n"
                          "Sprawdzono 3 logi.\n\nUwagi (2):\n"
                          "Pominięty plik: notes.txt (nazwa bez .log, .cbr i .edi).\n"
                          "Pusty plik: c.log.\n");
}

// Logs under names that are not read say what they are, so that the organiser renames them.
TEST_F(CliRun, SkippedFilesHoldingLogsAreNamedAsLogs) {
    Logs.Write("cqww.txt", "START-OF-LOG: 3.0\r\nCALLSIGN: Q3CC\r\nQSO: 1\r\nEND-OF-LOG:\r\n");
    Logs.Write("q4dd-144.txt", "[REG1TEST;1]\r\nPCall=Q4DD\r\n[QSORecords;0]\r\n");
    const TResult result = RunCli({"-o", "-", Logs.Path().string()}, WorkingFolder.Path());
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "Analiza zakończona!\nWyniki wypisane na standardowe wyjście.\n\n"
                          "Sprawdzono 2 logi.\n\nUwagi (3):\n"
                          "Pominięty plik: notes.txt (nazwa bez .log, .cbr i .edi).\n"
                          "Pominięty plik: cqww.txt (log Cabrillo o nazwie bez .log i .cbr — "
                          "zmień nazwę, aby go odczytać).\n"
                          "Pominięty plik: q4dd-144.txt (log EDI o nazwie bez .edi — zmień nazwę, "
                          "aby go odczytać).\n");
}

TEST_F(CliRun, AnyNumberOfReadingThreadsGivesTheSameList) {
    // Thirty more logs make 32, enough for several threads to finish out of order, which must not
    // show in the list.
    AddLogs(30);
    const TResult byDefault = RunCli({"-o", "-", Logs.Path().string()}, WorkingFolder.Path());
    // Fatal checks: this run is the measure for the others, and comparing them with a failed one
    // would say nothing.
    ASSERT_EQ(byDefault.Status, 0) << byDefault.Err;
    ASSERT_EQ(byDefault.Err, Completion("Wyniki wypisane na standardowe wyjście.", "32 logi"));
    // The three spellings of the option: short, long with a space, long with "=". The number 64 is
    // the highest allowed and is more than the 32 logs.
    for (const TArgs& jobs : {TArgs{"-j", "1"}, TArgs{"--jobs", "2"}, TArgs{"--jobs=64"}}) {
        SCOPED_TRACE(Joined(jobs));
        TArgs args = jobs;
        args.insert(args.end(), {"-o", "-"});
        const TResult result = RunCli(With(args, Logs.Path()), WorkingFolder.Path());
        EXPECT_EQ(result.Status, 0);
        // Byte for byte the same, so the rows come in the order of the listing and not in the
        // order in which the threads finished.
        EXPECT_EQ(result.Out, byDefault.Out);
        EXPECT_EQ(result.Err, byDefault.Err);
    }
}

TEST_F(CliRun, WritesTheDatedListFileInTheFolderByDefault) {
    // The name is worked out before and after the run, because the date may change at midnight in
    // between; either of the two is accepted.
    const std::string before = ListFileName(TodayShortDate());
    const TResult result = RunCli({Logs.Path().string()}, WorkingFolder.Path());
    const std::string after = ListFileName(TodayShortDate());

    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out, "");
    // Narrowed to names with the default prefix; the next check, which is fatal, makes sure there
    // is one before it is indexed.
    const TNames written = NamesIn(Logs.Path(), "zestawnik ");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(NamesIn(Logs.Path()), (TNames{"a.log", "b.cbr", "notes.txt", written[0]}));
    EXPECT_TRUE(written[0] == before || written[0] == after) << written[0];
    EXPECT_EQ(ReadFileBytes(Logs / written[0]), "Q1AA   SINGLE-OP    \r\n"
                                                "Q2BBB  C            \r\n");
    // The message gives the file's bare name without its folder, and takes it from what was found
    // on disk.
    EXPECT_EQ(result.Err, Completion("Wyniki zapisane w pliku " + written[0] + ".", "2 logi"));
}

#ifndef _WIN32
// The list's name under the C locale (the C library's short date is month first with two digits
// of the year there) and under a Polish one, made for the test as an organiser's system has it.
TEST_F(CliRun, TheListsDateIsIso8601UnderTheCLocaleAndTheLocalesShortDateElsewhere) {
    const TTempFolder locales;
    const std::string polish = (locales / "pl_PL.UTF-8").string();
    // The locale is compiled into the temporary folder, so the system need not have it installed.
    // The result is only noted here: the one case that needs the locale reports a failure when it
    // could not be made.
    const bool polishMade =
        std::system(("localedef -i pl_PL -f UTF-8 '" + polish + "' 2>/dev/null").c_str()) == 0;
    // The C library's newlocale never frees the list of folders it makes of LOCPATH: a leak that
    // is not the program's, kept out of a sanitizer build's report.
    locales.Write("leaks", "leak:__argz_add_sep\n");
    // The file made above is passed on through the environment of the child; print_suppressions=0
    // keeps the checker from adding its own lines to standard error.
    const std::string leakOptions =
        "suppressions=" + (locales / "leaks").string() + ":print_suppressions=0";
    // A null pointer means that the variable is left unset, which differs from setting it to an
    // empty string.
    struct TCase {
        const char* All;
        const char* Lang;
        const char* Format;
    };
    // LC_ALL goes before LANG: in the first case LANG is Polish, yet the C locale of LC_ALL gives
    // the ISO date. C.UTF-8, POSIX and no setting at all count as the C locale too; the Polish one
    // gives day, month and year with dots.
    const TCase cases[] = {
        {"C", "pl_PL.UTF-8", "%Y-%m-%d"}, {"POSIX", nullptr, "%Y-%m-%d"},
        {"C.UTF-8", nullptr, "%Y-%m-%d"}, {nullptr, "C.UTF-8", "%Y-%m-%d"},
        {nullptr, nullptr, "%Y-%m-%d"},   {"pl_PL.UTF-8", nullptr, "%d.%m.%Y"},
    };
    // Builds the expected name apart from the program's own function, so that a mistake there
    // would show. The longest date is 10 characters, which fits the 16 bytes with its ending zero.
    const auto listName = [](const char* format) {
        const std::time_t now = std::time(nullptr);
        char date[16];
        std::strftime(date, sizeof date, format, std::localtime(&now));
        return "zestawnik " + std::string(date) + ".txt";
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.All != nullptr ? c.All : "-") + " " +
                     (c.Lang != nullptr ? c.Lang : "-"));
        // Without the compiled locale this case would fail for a misleading reason, so it is
        // reported by its cause and skipped; the other cases go on.
        if (std::string_view(c.All != nullptr ? c.All : "").starts_with("pl") && !polishMade) {
            ADD_FAILURE() << "localedef could not make pl_PL.UTF-8";
            continue;
        }
        // As for the default name above, the date is taken on both sides of the run in case
        // midnight falls between.
        const std::string before = listName(c.Format);
        const TResult result =
            RunCli({Logs.Path().string()}, WorkingFolder.Path(), TErrorStream::File, {}, 0, [&] {
                ::setenv("LOCPATH", locales.Path().c_str(), 1);
                ::setenv("LSAN_OPTIONS", leakOptions.c_str(), 1);
                ::unsetenv("LC_ALL");
                ::unsetenv("LC_TIME");
                ::unsetenv("LANG");
                // The variables were cleared first, so settings inherited from the test's own
                // environment cannot leak into a case that leaves one unset.
                if (c.All != nullptr) {
                    ::setenv("LC_ALL", c.All, 1);
                }
                if (c.Lang != nullptr) {
                    ::setenv("LANG", c.Lang, 1);
                }
            });
        const std::string after = listName(c.Format);
        EXPECT_EQ(result.Status, 0) << result.Err;
        const TNames written = NamesIn(Logs.Path(), "zestawnik ");
        ASSERT_EQ(written.size(), 1u);
        EXPECT_TRUE(written[0] == before || written[0] == after) << written[0];
        // The cases share one folder, and the next expects to find a single dated list there.
        std::filesystem::remove(Logs / written[0]);
    }
}
#endif

TEST_F(CliRun, OutputFileIsWrittenWhereItIsGivenAndNamedAsGiven) {
    // A relative name is taken from the folder the program was started in, not from the folder of
    // the logs.
    const TResult result =
        RunCli({"--no-category", "-o", "lista.txt", Logs.Path().string()}, WorkingFolder.Path());

    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, Completion("Wyniki zapisane w pliku lista.txt.", "2 logi"));
    EXPECT_EQ(ReadFileBytes(WorkingFolder / "lista.txt"), "Q1AA   \r\nQ2BBB  \r\n");
    // With -o given no dated list may appear among the logs.
    EXPECT_EQ(NamesIn(Logs.Path()), LogsOnly);

#ifndef _WIN32
    // Windows takes "sub/.." away from the name before it looks for sub.
    const TResult longForm =
        RunCli({"--output", "./sub/../lista2.txt", Logs.Path().string()}, WorkingFolder.Path());
    // On POSIX a path is walked step by step, so "sub" has to exist even though ".." leaves it at
    // once.
    EXPECT_EQ(longForm.Status, 1) << longForm.Err;
#endif
    // With "sub" there, the same command line succeeds, and the name leads back to the working
    // folder.
    std::filesystem::create_directory(WorkingFolder / "sub");
    const TResult again =
        RunCli({"--output", "./sub/../lista2.txt", Logs.Path().string()}, WorkingFolder.Path());
    EXPECT_EQ(again.Status, 0) << again.Err;
    // The message repeats the name as it was typed; it is not shortened to lista2.txt.
    EXPECT_EQ(again.Err, Completion("Wyniki zapisane w pliku ./sub/../lista2.txt.", "2 logi"));
    EXPECT_TRUE(std::filesystem::exists(WorkingFolder / "lista2.txt"));
}

TEST_F(CliRun, AFolderWithoutRemarksGetsTheMessageAlone) {
    // Takes away the one file that would bring a remark, so the heading "Uwagi" must vanish with
    // it.
    std::filesystem::remove(Logs / "notes.txt");

    const TResult result = RunCli({"-o", "-", Logs.Path().string()}, WorkingFolder.Path());

    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "Analiza zakończona!\nWyniki wypisane na standardowe wyjście.\n\n"
                          "Sprawdzono 2 logi.\n");
}

// An explicit -o is followed to what it names: a regular file at the end of links is replaced
// where it is and the links stay; a device or a pipe is written straight into; a new name is made.
TEST_F(CliRun, OutputTargetsAreFollowedToWhatTheyName) {
    // Lacking gives the reason as text, empty when the system can do all that is asked; the test
    // is then skipped with that reason instead of failing.
    if (const std::string lacking = Lacking({TCapability::SymbolicLinks, TCapability::Fifos,
                                             TCapability::Devices, TCapability::ProcFiles});
        !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    const std::string list = "Q1AA   \r\nQ2BBB  \r\n";
    // Differs from the new list, so the check can tell that the linked file was replaced.
    const std::string earlier = "Q9ZZ   \r\n";
    namespace fs = std::filesystem;
    // Make prepares the name "target" in an empty folder, the run writes to it, and Check looks at
    // what became of it. Whatever holds for all the cases is checked in the loop.
    const struct {
        const char* Name;
        std::function<void(const TTempFolder&)> Make;
        std::function<void(const TTempFolder&, const TResult&)> Check;
    } cases[] = {
        {"link to a regular file",
         [&](const TTempFolder& place) {
             // The link is relative, so it is resolved from the folder that holds it and not from
             // the program's working folder.
             place.Write("real.txt", earlier);
             fs::create_symlink("real.txt", place / "target");
         },
         [&](const TTempFolder& place, const TResult&) {
             EXPECT_TRUE(fs::is_symlink(place / "target"));
             EXPECT_EQ(ReadFileBytes(place / "real.txt"), list);
             // Two names and no more: a temporary file used for the replacement must be gone.
             EXPECT_EQ(NamesIn(place.Path()), (TNames{"real.txt", "target"}));
         }},
        // What /dev/stdout is, without touching the system's own link.
        {"link to standard output, a file",
         [](const TTempFolder& place) { fs::create_symlink("/proc/self/fd/1", place / "target"); },
         [&](const TTempFolder& place, const TResult& result) {
             EXPECT_TRUE(fs::is_symlink(place / "target"));
             // In the program /proc/self is the program itself, so descriptor 1 is the standard
             // output that RunProgram catches, and the list arrives there.
             EXPECT_EQ(result.Out, list);
         }},
        {"link to a device",
         [](const TTempFolder& place) { fs::create_symlink("/dev/null", place / "target"); },
         [](const TTempFolder& place, const TResult&) {
             EXPECT_TRUE(fs::is_symlink(place / "target"));
             // Replacing the file at the end of the link, as is right for a regular file, would
             // here turn the system's null device into an ordinary file.
             EXPECT_TRUE(fs::is_character_file("/dev/null"));
         }},
        {"a pipe",
         [](const TTempFolder& place) { ASSERT_EQ(MakeFifo(place / "target"), std::error_code()); },
         [](const TTempFolder& place, const TResult&) {
             // Still a pipe: the list went through it and no file took its place.
             EXPECT_TRUE(fs::is_fifo(place / "target"));
         }},
        {"a new name", [](const TTempFolder&) {},
         [&](const TTempFolder& place, const TResult&) {
             EXPECT_EQ(ReadFileBytes(place / "target"), list);
         }},
        {"links to a new name",
         [](const TTempFolder& place) {
             // Two links in a row, the last leading to a name that does not exist yet. The file
             // must be made there, as made.txt, and both links must stay.
             fs::create_symlink("next", place / "target");
             fs::create_symlink("made.txt", place / "next");
         },
         [&](const TTempFolder& place, const TResult&) {
             EXPECT_TRUE(fs::is_symlink(place / "target"));
             EXPECT_TRUE(fs::is_symlink(place / "next"));
             EXPECT_EQ(ReadFileBytes(place / "made.txt"), list);
             EXPECT_EQ(NamesIn(place.Path()), (TNames{"made.txt", "next", "target"}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTempFolder place;
        c.Make(place);
        const std::string target = (place / "target").string();
        // A pipe's reader, which takes what the run writes into it.
        std::string piped;
        // Opening a pipe for reading waits until someone opens it for writing, so the reader needs
        // a thread of its own, started before the program. In the other cases this object stays
        // empty and is not joinable.
        std::thread reader;
        // Only the pipe itself: the link to standard output leads to this test's own.
        if (fs::is_fifo(fs::symlink_status(target))) {
            reader = std::thread([&] { piped = ReadFileBytes(target); });
        }

        const TResult result =
            RunCli({"--no-category", "-o", target, Logs.Path().string()}, WorkingFolder.Path());

        if (reader.joinable()) {
            // A run that never opened the pipe leaves its reader waiting for a writer.
            WakeFifoReader(target);
            // Joined before the text is looked at: the thread writes to "piped", and the join
            // makes that visible here.
            reader.join();
            EXPECT_EQ(piped, list);
        }
        EXPECT_EQ(result.Status, 0) << result.Err;
        // Since a name was given, the message speaks of a file even where the link leads to
        // standard output; "wypisane na standardowe wyjście" is kept for "-".
        EXPECT_EQ(result.Err, Completion("Wyniki zapisane w pliku " + target + ".", "2 logi"));
        c.Check(place, result);
        // The target is outside the logs' folder, so in none of the cases may something new appear
        // among the logs.
        EXPECT_EQ(NamesIn(Logs.Path()), LogsOnly);
    }
}

#ifndef _WIN32
// Everything the descriptor gives until its other end is closed.
std::string ReadToEnd(int descriptor) {
    // Reads in pieces of up to 4096 bytes and stops when read gives 0, the end, or a negative
    // number, an error; in both cases it returns what has come so far. The end comes only when
    // every copy of the other side has been closed.
    std::string bytes;
    char chunk[4096];
    for (ssize_t count; (count = ::read(descriptor, chunk, sizeof chunk)) > 0;) {
        bytes.append(chunk, static_cast<std::size_t>(count));
    }
    return bytes;
}
#endif

// A socket cannot be opened as a file, yet -o writes the list straight into it: standard output
// that is a socket (as a service's often is), or a socket with a name that listens.
TEST_F(CliRun, OutputToASocketIsWrittenStraightIn) {
#ifdef _WIN32
    GTEST_SKIP() << "sockets in the file system are POSIX's";
#else
    const std::string list = "Q1AA   \r\nQ2BBB  \r\n";
    // One end stays with the test and the other becomes the program's standard output. Both are
    // marked to close when a program starts, but the copy that dup2 makes is not, so descriptor 1
    // remains open in the child.
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    const TResult standardOutput =
        RunCli({"--no-category", "-o", "/dev/stdout", Logs.Path().string()}, WorkingFolder.Path(),
               TErrorStream::File, {}, 0, [&] { ::dup2(ends[1], 1); });
    ::close(ends[1]);
    EXPECT_EQ(standardOutput.Status, 0) << standardOutput.Err;
    // The test's own copy of ends[1] was closed just above; with it open the read would wait for
    // ever. The list is short enough to rest in the socket's buffer after the program has ended.
    EXPECT_EQ(ReadToEnd(ends[0]), list);
    ::close(ends[0]);

    const TTempFolder place;
    const std::string name = (place / "socket").string();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The field for a socket's name is a short array of fixed size. Strictly less leaves room for
    // the ending zero, which the zeroed structure already holds; a long temporary path stops the
    // test here instead of overrunning it.
    ASSERT_LT(name.size(), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The socket must be listening before the program starts, or its connection would be refused.
    ASSERT_EQ(::listen(listener, 1), 0);
    std::string received;
    // Waits for the program to connect and then reads until it hangs up; accept blocks, so this
    // cannot be done on the test's own thread. If shutdown wakes it without a connection, accept
    // gives a negative number and "received" stays empty.
    std::thread reader([&] {
        const int peer = ::accept(listener, nullptr, nullptr);
        if (peer >= 0) {
            received = ReadToEnd(peer);
            ::close(peer);
        }
    });

    const TResult named =
        RunCli({"--no-category", "-o", name, Logs.Path().string()}, WorkingFolder.Path());

    // A run that never connected leaves the reader waiting: shutting the listener wakes it.
    ::shutdown(listener, SHUT_RDWR);
    // The join comes before the comparison with "received", which the thread fills.
    reader.join();
    ::close(listener);
    EXPECT_EQ(named.Status, 0) << named.Err;
    EXPECT_EQ(named.Err, Completion("Wyniki zapisane w pliku " + name + ".", "2 logi"));
    EXPECT_EQ(received, list);
    EXPECT_EQ(NamesIn(Logs.Path()), LogsOnly);
#endif
}

// The list would replace the log it is made from.
TEST_F(CliRun, AFailingRunExitsWith1AndKeepsWhatWasThere) {
    // The output is one of the logs in the folder being read, so writing it would destroy an
    // entry.
    const std::string log = (Logs / "b.cbr").string();
    const std::string before = ReadFileBytes(log);

    const TResult result = RunCli({"-o", log, Logs.Path().string()}, WorkingFolder.Path());

    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Out, "");
    // A failed run gives its reason in one line without the pointer to --help, which belongs to
    // bad usage and status 2.
    EXPECT_EQ(result.Err,
              "zestawnik-cli: Nie można zapisać pliku " + log + ": to jeden z czytanych logów.\n");
    // Compared with the bytes read before the run, so even a log emptied and written again in part
    // would be noticed.
    EXPECT_EQ(ReadFileBytes(log), before);
    EXPECT_EQ(NamesIn(Logs.Path()), LogsOnly);
}

TEST_F(CliRun, AListThatStandardOutputCannotTakeExitsWith1NamingIt) {
    if (const std::string lacking = Lacking({TCapability::Devices}); !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    // Writing to /dev/full fails with the error for a full disk, which lets the test have one
    // without filling anything. The failure must be noticed, though the output may have sat in a
    // buffer until the end.
    const TResult result = RunCli({"-o", "-", Logs.Path().string()}, WorkingFolder.Path(),
                                  TErrorStream::File, "/dev/full");

    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err,
              "zestawnik-cli: Nie można pisać na standardowe wyjście: brak miejsca na dysku.\n");
    // Nor is the list put into a file instead when standard output refuses it.
    EXPECT_EQ(NamesIn(Logs.Path()), LogsOnly);
}

// Memory is bounded whatever a log holds: a sparse log of one 300 MB line of NUL bytes is read in
// a few megabytes (held whole, the line took twice its size).
TEST(Cli, ALogOfOneHugeLineIsReadInBoundedMemory) {
#ifdef _WIN32
    GTEST_SKIP() << "a child's peak memory is measured through POSIX getrusage";
#else
    TTempFolder folder;
    folder.Write("sparse.log", "");
    // Grows the empty file to 300 x 2^20 = 314572800 bytes without writing them; on file systems
    // with sparse files this takes hardly any space, and the bytes read as zeros with no line end
    // among them.
    std::filesystem::resize_file(folder / "sparse.log", std::uintmax_t{300} << 20);

    const TResult result = RunCli({"-o", "-", folder.Path().string()}, folder.Path());

    EXPECT_EQ(result.Status, 0) << result.Err;
    // The log has neither call sign nor category, so its row is blank.
    EXPECT_EQ(result.Out, std::string(8, ' ') + "\r\n");
    // For children, ru_maxrss is the peak of the largest one waited for so far, not a sum. Every
    // program this process has run counts, so an earlier big child would raise the figure too.
    rusage children{};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &children), 0);
    // In kibibytes; the sanitizer builds need some tens of megabytes more than the plain one.
    EXPECT_LT(children.ru_maxrss, 100 * 1024);
#endif
}

TEST_F(CliRun, ProgressStaysOffStandardErrorWhenItIsNoTerminal) {
    // Makes 252 logs with the two of the fixture, the same number for which the terminal test
    // below does see progress; the silence here is therefore due to standard error being a file.
    AddLogs(250);
    const TResult result = RunCli({"-o", "-", Logs.Path().string()}, WorkingFolder.Path());
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, Completion("Wyniki wypisane na standardowe wyjście.", "252 logi"));
}

// The parts of what a terminal was sent between carriage returns: each is what one redraw left.
std::vector<std::string> Redraws(const std::string& shown) {
    // Expects text that begins with a carriage return, and skips it for each part. "\rab\r  \r"
    // gives "ab", two spaces and an empty part: the line drawn, the line cleared, and what follows
    // the last return.
    std::vector<std::string> parts;
    for (std::size_t start = 0; start < shown.size();) {
        // When no further return is found, find gives the largest possible number; min turns it
        // into the end of the text, which also ends the loop.
        const std::size_t end = std::min(shown.find('\r', start + 1), shown.size());
        parts.push_back(shown.substr(start + 1, end - start - 1));
        start = end;
    }
    return parts;
}

// Columns on a terminal: the characters of UTF-8 text.
std::size_t Columns(const std::string& text) {
    // Counts the bytes that are not continuation bytes, those of the form 10xxxxxx. The "ó" of
    // "logów" takes two bytes but one column. It holds for characters one column wide, as these
    // messages have.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

TEST_F(CliRun, ProgressOnATerminalCountsLogsFitsItsWidthAndIsClearedBeforeTheMessage) {
    if (const std::string lacking = Lacking({TCapability::PseudoTerminals}); !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    // With a.log and b.cbr this makes the 252 of the expected lines; notes.txt is not counted.
    AddLogs(250);
    // Columns is the terminal's width as the program is told it, 0 standing for a width not given.
    // Width is the most a redraw may take, and First is the line expected at the start.
    struct TCase {
        unsigned short Columns;
        std::size_t Width;
        std::string First;
    };
    // Without a width given, the line keeps to 80 columns; it never takes the last one, where
    // some terminals wrap.
    const TCase cases[] = {
        {0, 79, "Czytanie logów: 0 z 252 (0%)"},
        {20, 19, "Czytanie logów: 0 z"},
        {1, 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Columns);
        const TResult result = RunCli({"-o", "-", Logs.Path().string()}, WorkingFolder.Path(),
                                      TErrorStream::Terminal, {}, c.Columns);
        EXPECT_EQ(result.Status, 0);
        // The terminal shows each line feed as CR LF.
        const std::string message = "Analiza zakończona!\r\nWyniki wypisane na standardowe wyjście."
                                    "\r\n\r\nSprawdzono 252 logi.\r\n\r\nUwagi (1):\r\n"
                                    "Pominięty plik: notes.txt (nazwa bez .log, .cbr i .edi).\r\n";
        // Fatal, since the progress is found by cutting the message's length off the end.
        ASSERT_TRUE(result.Err.ends_with(message)) << result.Err;
        const std::string progress = result.Err.substr(0, result.Err.size() - message.size());
        ASSERT_TRUE(progress.starts_with('\r')) << progress;
        // No line feed: progress redraws a single line, and a feed would leave old states behind
        // on the screen.
        EXPECT_EQ(progress.find('\n'), std::string::npos) << progress;

        const std::vector<std::string> redraws = Redraws(progress);
        // At least a drawn line, its clearing and the empty rest are needed, because the checks
        // below count back from the end.
        ASSERT_GE(redraws.size(), 3u) << progress;
        EXPECT_EQ(redraws.front(), c.First);
        // Counted in characters, not bytes; the line with its "ó" is one byte longer than it is
        // wide.
        for (const std::string& redraw : redraws) {
            EXPECT_LE(Columns(redraw), c.Width) << redraw;
        }
        // The last line, with 250 of 252, takes 31 columns, and of the three widths used just 79
        // has room for it. 250 / 252 is 99.2%, shown as 99.
        if (c.Width >= 28) {
            // It counts the logs, not notes.txt, and ends before the last of them.
            EXPECT_EQ(redraws[redraws.size() - 3], "Czytanie logów: 250 z 252 (99%)");
        }
        // Cleared: spaces over the last line drawn, between two carriage returns.
        EXPECT_EQ(redraws[redraws.size() - 2],
                  std::string(Columns(redraws[redraws.size() - 3]), ' '));
        // Nothing follows the last carriage return, so the message starts at the first column of a
        // cleared line.
        EXPECT_EQ(redraws.back(), "");
    }
}

TEST_F(CliRun, ProgressIsClearedBeforeTheListGoesToTheSameTerminal) {
    if (const std::string lacking = Lacking({TCapability::PseudoTerminals}); !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    AddLogs(250);
    // Both streams share one terminal here, and what it shows comes back as Err. Left on the
    // screen, the rest of a progress line would run into the first row of the list.
    const TResult result = RunCli({"--no-category", "-o", "-", Logs.Path().string()},
                                  WorkingFolder.Path(), TErrorStream::TerminalForBoth);
    EXPECT_EQ(result.Status, 0);
    // Finds where the list begins; everything before it belongs to the progress.
    const auto list = result.Err.find("Q1AA   \r");
    ASSERT_NE(list, std::string::npos) << result.Err;
    const std::string before = result.Err.substr(0, list);
    // Searched from the end, so that of the many redraws the last one is examined.
    const auto lastProgress = before.rfind("\rCzytanie logów: ");
    ASSERT_NE(lastProgress, std::string::npos) << before;
    // A progress line ends with the percentage in brackets, so what comes after the next ")" is
    // the clearing alone: a return, spaces and another return.
    const std::string clearing = before.substr(before.find(')', lastProgress) + 1);
    EXPECT_EQ(clearing.find_first_not_of(" \r"), std::string::npos)
        << ::testing::PrintToString(clearing);
    EXPECT_TRUE(clearing.ends_with('\r')) << ::testing::PrintToString(clearing);
    // Two returns alone would meet both checks above while clearing nothing; more than two
    // characters means that there are spaces between them.
    EXPECT_GT(clearing.size(), 2u);
}

// Names reach the program as UTF-8 on POSIX and as UTF-16 on Windows: either way the folder is
// found, its logs are read in the order of their UTF-8 bytes, and the list gets the name given.
TEST(Cli, NamesWithPolishLettersAreFoundOrderedAndKept) {
    TTempFolder root;
    const std::string folder = "Zawody Łączności 2026";
    std::filesystem::create_directory(root / folder);
    // A short complete log, so that no remark joins the message and it can be compared whole.
    const auto log = [](std::string_view call) {
        return "START-OF-LOG: 3.0\r\nCALLSIGN: " + std::string(call) +
               "\r\nQSO: 14000 CW 2026-12-05 1200 Q9ZZ 599 001 Q8YY 599 001\r\nEND-OF-LOG:\r\n";
    };
    // Written in an order that differs from the expected one, so the list cannot come out right by
    // following the order of creation.
    root.Write(folder + "/Łódź Q2BBB.cbr", log("Q2BBB"));
    root.Write(folder + "/ąq1aa.log", log("Q1AA"));
    root.Write(folder + "/Q9ŻÓŁ.log", log("Q9ZZ"));

    // The folder's name is turned into UTF-8 for the argument list; string() would give it in the
    // system's own code page on Windows.
    const TResult result =
        RunCli({"--no-category", "-o", "Lista żółta.txt", PathToUtf8(root / folder)}, root.Path());

    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "Analiza zakończona!\nWyniki zapisane w pliku Lista żółta.txt.\n\n"
                          "Sprawdzono 3 logi.\n");
    // By bytes "Q" (51) comes first, then "ą" (C4 85), then "Ł" (C5 81), so the rows are Q9ZZ,
    // Q1AA, Q2BBB. An order by the Polish alphabet would put "ą" first.
    EXPECT_EQ(ReadFileBytes(root / "Lista żółta.txt"), "Q9ZZ   \r\nQ1AA   \r\nQ2BBB  \r\n");
}

#ifdef _WIN32
// Windows opens a device for such a name in any folder, as -o /dev/null names one on Linux: the
// list is written into it, and no file of that name is made.
TEST(Cli, AListNamedLikeADeviceIsWrittenIntoTheDevice) {
    TTempFolder folder;
    folder.Write("a.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\nQSO: 1\r\nEND-OF-LOG:\r\n");
    // The device is meant in small letters, with an extension and behind a folder as well, so all
    // three spellings are tried.
    for (const std::string& target : TArgs{"NUL", "nul.txt", (folder / "NUL.log").string()}) {
        SCOPED_TRACE(target);
        const TResult result = RunCli({"-o", target, folder.Path().string()}, folder.Path());
        EXPECT_EQ(result.Status, 0) << result.Err;
        EXPECT_EQ(result.Err, "Analiza zakończona!\nWyniki zapisane w pliku " + target +
                                  ".\n\nSprawdzono 1 log.\n");
        // A file called nul.txt or NUL.log here would mean that the list had gone to an ordinary
        // file.
        EXPECT_EQ(NamesIn(folder.Path()), TNames{"a.log"});
    }
}
#endif

TEST(Cli, Utf8ListDecodesEachLogAndCountsCharacters) {
    TTempFolder logs;
    logs.Write("a.log", "CALLSIGN: Q1AA\r\nNAME: Ma\xb3gorzata \x8cl\xb9ska\r\n");
    logs.Write("b.log",
               "CALLSIGN: Q2BBB\r\nNAME: \xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82\xc4\x87\r\n");
    // Windows-1251 that uchardet takes for MAC-CYRILLIC.
    logs.Write("c.log",
               "CALLSIGN: Q5VZ\r\nNAME: \xC2\xFF\xF7\xE5\xF1\xEB\xE0\xE2 \xC6\xF3\xEA\r\n");
    const TResult result =
        RunCli({"--no-category", "--name", "--utf8", "-o", "-", logs.Path().string()}, logs.Path());
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "Q1AA   Ma\xc5\x82gorzata \xc5\x9al\xc4\x85ska   \r\n"
                          "Q2BBB  \xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82\xc4\x87         \r\n"
                          "Q5VZ   Вячеслав Жук        \r\n");
}

#ifdef ZESTAWNIK_WORKBOOK
TEST_F(CliRun, TheWorkbookTakesTheListsNameOrTheDefaultNameInTheFolder) {
    const std::string list = ListFileName(TodayShortDate());
    const std::string workbook = WorkbookFileFor(list).string();
#ifdef _WIN32
    const std::string nullDevice = "NUL";
#else
    const std::string nullDevice = "/dev/null";
#endif
    struct TCase {
        TArgs Options;
        std::filesystem::path Workbook;
        std::string Written;
    };
    const TCase cases[] = {
        {{},
         Logs / workbook,
         "Wyniki zapisane w pliku " + list + ".\nArkusz zapisany w pliku " + workbook + "."},
        {{"-o", "lista.txt"},
         WorkingFolder / "lista.xlsx",
         "Wyniki zapisane w pliku lista.txt.\nArkusz zapisany w pliku lista.xlsx."},
        {{"-o", "lista"},
         WorkingFolder / "lista.xlsx",
         "Wyniki zapisane w pliku lista.\nArkusz zapisany w pliku lista.xlsx."},
        {{"-o", "-"},
         Logs / workbook,
         "Wyniki wypisane na standardowe wyjście.\nArkusz zapisany w pliku " + workbook + "."},
        {{"-o", nullDevice},
         Logs / workbook,
         "Wyniki zapisane w pliku " + nullDevice + ".\nArkusz zapisany w pliku " + workbook + "."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Joined(c.Options));
        TArgs args = c.Options;
        args.push_back("--xlsx");
        const TResult result = RunCli(With(args, Logs.Path()), WorkingFolder.Path());
        EXPECT_EQ(result.Status, 0);
        EXPECT_EQ(result.Err, Completion(c.Written, "2 logi"));
        EXPECT_TRUE(ReadFileBytes(c.Workbook).starts_with("PK\x03\x04"));
        std::filesystem::remove(c.Workbook);
        std::filesystem::remove(Logs / list);
        EXPECT_EQ(NamesIn(Logs.Path()), LogsOnly);
    }
}

// A list given by a link is written where the link leads, and its workbook stands beside it there:
// /dev/stdout, when standard output is a file, leads to that file, never into /dev.
TEST_F(CliRun, TheWorkbookStandsBesideTheFileTheListsLinksLeadTo) {
    if (const std::string lacking = Lacking({TCapability::SymbolicLinks, TCapability::ProcFiles});
        !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    TTempFolder elsewhere;
    // The link leads to a file that does not exist yet, in another folder; both the list and the
    // workbook must be made over there.
    std::filesystem::create_symlink(elsewhere / "lista.txt", WorkingFolder / "odnosnik.txt");
    struct TCase {
        std::string Output;
        std::filesystem::path List;
        std::filesystem::path Workbook;
    };
    // The last word of each row is where the workbook must be. In the second case /dev/stdout
    // leads to wyjscie.txt, the file given to the run as its standard output, and the workbook
    // takes its stem.
    const TCase cases[] = {
        {"odnosnik.txt", elsewhere / "lista.txt", elsewhere / "lista.xlsx"},
        {"/dev/stdout", WorkingFolder / "wyjscie.txt", WorkingFolder / "wyjscie.xlsx"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Output);
        const TResult result =
            RunCli(With({"--xlsx", "-o", c.Output}, Logs.Path()), WorkingFolder.Path(),
                   TErrorStream::File, WorkingFolder / "wyjscie.txt");
        EXPECT_EQ(result.Status, 0) << result.Err;
        EXPECT_EQ(ReadFileBytes(c.List), "Q1AA   SINGLE-OP    \r\nQ2BBB  C            \r\n");
        EXPECT_TRUE(ReadFileBytes(c.Workbook).starts_with("PK\x03\x04"));
        // Taking the name as typed, without following the link, would have asked for this file.
        EXPECT_FALSE(std::filesystem::exists("/dev/stdout.xlsx"));
        std::filesystem::remove(c.Workbook);
        EXPECT_EQ(NamesIn(Logs.Path()), LogsOnly);
    }
}
#endif

TEST(Cli, BadUsageExitsWith2WithAOneLineReasonAndAPointerToHelp) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    const std::string path = folder.Path().string();
    struct TCase {
        TArgs Args;
        std::string_view Reason;
    };
    std::vector<TCase> cases = {
        {{"--unknown", path}, "--unknown"},
        {{"-x", path}, "-x"},
        {{}, "KATALOG"},
        {{"--qso"}, "KATALOG"},
        {{path, path + "/extra"}, "extra"},
        {{(folder / "a.log").string()}, "a.log nie jest katalogiem"},
        {{(folder / "missing").string()}, "missing nie istnieje"},
        {{path, "-o"}, "--output"},
        {{"--qso=1", path}, "przełączniki nie przyjmują wartości"},
        {{"-o", "", path}, "pusta nazwa PLIKU"},
        {{path, "-j"}, "-j (--jobs)"},
        {{"-j", "0", path}, "od 1 do 64: 0"},
        {{"--jobs", "65", path}, "od 1 do 64: 65"},
        {{"--jobs=2x", path}, "od 1 do 64: 2x"},
        {{"-j", "-1", path}, "od 1 do 64: -1"},
        {{"-o", path, path}, "jest katalogiem"},
        {{"-o", "a.txt", "-o", "b.txt", path}, "opcja -o (--output) podana więcej niż raz"},
        {{"-o", "a.txt", "--output=b.txt", path}, "opcja -o (--output) podana więcej niż raz"},
        {{"-j", "2", "--jobs", "3", path}, "opcja -j (--jobs) podana więcej niż raz"},
        {{"-logs"}, "podaj po \"--\", które kończy opcje"},
        // A bad value is told only when nothing else is wrong.
        {{(folder / "missing").string(), "extra"}, "nieznana opcja lub zbędny argument: extra"},
        {{"-o", ""}, "nie podano KATALOGU"},
        {{"-o", "", (folder / "missing").string()}, "missing nie istnieje"},
#ifdef ZESTAWNIK_WORKBOOK
        {{"--xlsx", "-o", "./lista.xlsx", path}, "arkusz miałby nazwę listy: ./lista.xlsx"},
#endif
    };
    TTempFolder links;
    if (SystemCan(TCapability::SymbolicLinks)) {
        std::filesystem::create_directory_symlink(folder.Path(), links / "to-folder");
        cases.push_back(
            {{"-o", (links / "to-folder").string(), path}, "to-folder jest katalogiem"});
#ifdef ZESTAWNIK_WORKBOOK
        // Compared where the names lead: the list would be written into the workbook.
        std::filesystem::create_symlink("to-workbook.xlsx", links / "to-workbook.txt");
        cases.push_back({{"--xlsx", "-o", (links / "to-workbook.txt").string(), path},
                         "arkusz miałby nazwę listy: "});
#endif
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.Args));
        const TResult result = RunCli(c.Args, folder.Path());
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(result.Out, "");
        const auto firstEnd = result.Err.find('\n');
        ASSERT_NE(firstEnd, std::string::npos) << result.Err;
        const std::string reason = result.Err.substr(0, firstEnd);
        EXPECT_TRUE(reason.starts_with("zestawnik-cli: ")) << reason;
        EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
        EXPECT_EQ(result.Err.substr(firstEnd + 1), "Więcej: zestawnik-cli --help\n");
        EXPECT_EQ(NamesIn(folder.Path()), TNames{"a.log"});
    }
}

// "--" ends the options: what follows is no option, and the hint to use "--" is given only for
// what came before it. A value after '=' may be empty; CLI11 would take the next argument for it.
TEST(Cli, UsageErrorsAroundTheEndOfOptionsAndEmptyValuesNameTheRealMistake) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    const std::string path = folder.Path().string();
    const std::string more = "\nWięcej: zestawnik-cli --help\n";
    // This hint is expected in a single case, the one where an unknown option stands before "--".
    const std::string hint =
        " (nazwę zaczynającą się od \"-\" podaj po \"--\", które kończy opcje)";
    // After "--" the word "-logs" is a folder that does not exist, and "-y" a superfluous
    // argument, so neither gets the hint. For "--jobs=" and "--output=" the path that follows must
    // not be swallowed as the missing value, which would show up as a complaint about a missing
    // folder.
    const struct {
        TArgs Args;
        std::string Err;
    } cases[] = {
        {{"--", "-logs"}, "zestawnik-cli: -logs nie istnieje" + more},
        {{"--", path, "-y"}, "zestawnik-cli: nieznana opcja lub zbędny argument: -y" + more},
        {{"-q", "--", path}, "zestawnik-cli: nieznana opcja lub zbędny argument: -q" + hint + more},
        {{"--"}, "zestawnik-cli: nie podano KATALOGU z logami" + more},
        {{"--jobs=", path}, "zestawnik-cli: nie podano liczby wątków w -j (--jobs)" + more},
        {{"--output=", path}, "zestawnik-cli: pusta nazwa PLIKU w -o" + more},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.Args));
        const TResult result = RunCli(c.Args, folder.Path());
        EXPECT_EQ(result.Status, 2);
        // The whole text is compared, since the point is as much the absence of the hint as the
        // reason itself.
        EXPECT_EQ(result.Err, c.Err);
    }
    // N is decimal: a leading zero is no octal.
    const TResult leadingZero = RunCli({"-j", "08", "-o", "-", path}, folder.Path());
    // Read as octal, "08" would be an error, as 8 is no octal digit; as a decimal it is eight
    // threads.
    EXPECT_EQ(leadingZero.Status, 0) << leadingZero.Err;
    EXPECT_EQ(leadingZero.Out, "Q1AA       \r\n");
}

// Only a name that does not exist or is no folder is bad usage; a folder that exists but cannot
// be reached fails the run with the system's reason.
TEST(Cli, AFolderThatCannotBeReachedFailsTheRunWithTheSystemsReason) {
    if (const std::string lacking = Lacking({TCapability::SymbolicLinks, TCapability::PosixRights});
        !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    TTempFolder root;
    // The two links lead to each other, so the system gives up after following too many of them.
    std::filesystem::create_symlink("loop-b", root / "loop-a");
    std::filesystem::create_symlink("loop-a", root / "loop-b");
    std::filesystem::create_directories(root / "locked" / "logs");
    // The folder above is open to everyone, which leaves the rights of "locked" as the sole
    // obstacle on the way to "logs".
    std::filesystem::permissions(root.Path(), std::filesystem::perms::all);
    // Without the right to enter "locked" a plain user cannot even find out whether "logs" exists,
    // so the answer may not be that it is missing.
    std::filesystem::permissions(root / "locked", std::filesystem::perms::none);
    const struct {
        std::string Folder;
        std::string_view Reason;
    } cases[] = {
        {(root / "loop-a").string(), "za dużo poziomów dowiązań symbolicznych"},
        {(root / std::string(300, 'x')).string(), "za długa nazwa"},
        {(root / "locked" / "logs").string(), "brak uprawnień"},
    };
    const TReachableProgram cli(ZESTAWNIK_CLI);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        // Run as a plain user, since root would pass through the locked folder. The status and the
        // message travel back in one string.
        const std::string outcome = RunUnprivileged([&] {
            // Started in "/", which any user can enter, so that the working folder adds no failure
            // of its own.
            const TResult result = RunProgram(cli.Path(), {c.Folder}, "/");
            return std::to_string(result.Status) + " " + result.Err;
        });
        EXPECT_EQ(outcome, "1 zestawnik-cli: Nie można odczytać katalogu " + c.Folder + ": " +
                               std::string(c.Reason) + ".\n");
    }
    // Opened again so that its contents can be reached and deleted when the test is over.
    std::filesystem::permissions(root / "locked", std::filesystem::perms::owner_all);
}

// A name's control bytes would reach the terminal as they are: an escape sequence in a log's
// name could clear the screen.
TEST(Cli, ControlBytesInNamesAreShownEscaped) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names hold no control characters";
#else
    TTempFolder folder;
    // The name holds the escape sequence that clears a terminal's screen: the byte 1B and "[2J".
    folder.Write("a\x1b[2J.log", "CALLSIGN: Q1AA\r\n");
    const std::string path = folder.Path().string();
    const std::string list = "lista\x1b[2J\n.txt";
    // Reading the start of a process's own memory fails with an input-output error, because
    // nothing is mapped at address 0. That gives a log which can be listed and opened but not
    // read.
    std::filesystem::create_symlink("/proc/self/mem", folder / "b\x1b[2J.log");
    // The second name goes through UTF-8: C2 9B and C2 80 are the control characters U+009B and
    // U+0080 and are escaped, while C2 A0, the no-break space, and a lone C2 byte are left as they
    // are. Its literal is split because the "2" would be read into \x9b.
    const struct {
        TArgs Args;
        int Status;
        std::string Err;
    } cases[] = {
        {{path + "/gone\x1b[2J"},
         2,
         "zestawnik-cli: " + path + "/gone\\x1b[2J nie istnieje\nWięcej: zestawnik-cli --help\n"},
        {{path + "/gone\xc2\x9b"
                 "2J\xc2\x80\xc2\xa0\xc2"},
         2,
         "zestawnik-cli: " + path +
             "/gone\\u009b2J\\u0080\xc2\xa0\xc2 nie istnieje\nWięcej: zestawnik-cli --help\n"},
        {{path},
         1,
         "zestawnik-cli: Nie można odczytać pliku " + path +
             "/b\\x1b[2J.log: błąd wejścia-wyjścia.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.Args));
        const TResult result = RunCli(c.Args, folder.Path());
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.Err, c.Err);
    }
    // The unreadable log would make the next run fail as well, and that run is to succeed.
    std::filesystem::remove(folder / "b\x1b[2J.log");
    const TResult written = RunCli({"-o", list, path}, folder.Path());
    EXPECT_EQ(written.Status, 0);
    // Escaped both in the sentence about the list and in the remarks; the line feed in the list's
    // name is shown as \n, so it cannot break the message into a false line.
    EXPECT_EQ(written.Err, "Analiza zakończona!\nWyniki zapisane w pliku lista\\x1b[2J\\n.txt.\n\n"
                           "Sprawdzono 1 log.\n\nUwagi (2):\n"
                           "Log bez linii QSO: a\\x1b[2J.log.\n"
                           "Log bez START-OF-LOG: a\\x1b[2J.log (to może nie być log Cabrillo).\n");
    // Just the display is escaped: on disk the file bears its name byte for byte.
    EXPECT_EQ(ReadFileBytes(folder / list), "Q1AA       \r\n");
#endif
}

// The list's own text comes from the logs: on a terminal its control characters would drive it.
// Written to a file or a pipe, the list is its bytes as always.
TEST(Cli, AListOnATerminalShowsControlCharactersEscaped) {
    if (const std::string lacking = Lacking({TCapability::PseudoTerminals}); !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    // "\x9c" is "ś" in Windows-1250: no control character there.
    TTempFolder folder;
    // Three kinds of control characters: the byte 1B, the pair C2 9B that is U+009B in UTF-8, and
    // 07, the bell. The literal is split so that the "2" is not taken into \x9b.
    folder.Write("a.log", "CALLSIGN: Q1AA\r\nNAME: Kowal\x1b[2J \xc2\x9b"
                          "2J\x07 \x9c\r\n");
    const TArgs args = {"--no-category", "--name", "-o", "-", folder.Path().string()};
    // Standard output must be the terminal here, for that is what turns the escaping on; the text
    // of both streams is returned in Err.
    const TResult shown = RunCli(args, folder.Path(), TErrorStream::TerminalForBoth);
    EXPECT_EQ(shown.Status, 0);
    EXPECT_NE(shown.Err.find("Q1AA  Kowal\\x1b[2J \\u009b2J\\x07 \x9c "), std::string::npos)
        << shown.Err;
    // The same arguments with standard output caught in full: the bytes come out as they were in
    // the log.
    const TResult piped = RunCli(args, folder.Path());
    EXPECT_EQ(piped.Out, "Q1AA  Kowal\x1b[2J \xc2\x9b"
                         "2J\x07 \x9c   \r\n");
}

// A write past the file size limit fails with a message naming the file, where the system would
// have ended the program (SIGXFSZ) and left its temporary file.
TEST(Cli, AListPastTheFileSizeLimitFailsNamingTheFile) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file size limit";
#else
    TTempFolder folder;
    // A call sign of 256 KiB makes a single row longer than the limit of 64 KiB, so the write has
    // to fail part of the way through.
    folder.Write("a.log", "CALLSIGN: Q1" + std::string(256 * 1024, 'A') + "\r\n");
    folder.Write("lista.txt", "Q9ZZ   \r\n");
    const std::string list = (folder / "lista.txt").string();

    const TResult result =
        RunCli({"-o", list, folder.Path().string()}, folder.Path(), TErrorStream::File, {}, 0, [] {
            // A resource limit is kept when a program is started, so setting it in the child is
            // enough. The logs were written beforehand by this process, which is not limited.
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });

    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err,
              "zestawnik-cli: Nie można zapisać pliku " + list + ": plik jest za duży.\n");
    // The temporary file is gone, and the earlier list, compared below, has not been cut short or
    // replaced.
    EXPECT_EQ(NamesIn(folder.Path()), (TNames{"a.log", "lista.txt"}));
    EXPECT_EQ(ReadFileBytes(list), "Q9ZZ   \r\n");
#endif
}

// The read buffers live on the heap: a small stack, for the program and its reading threads alike,
// is enough.
TEST(Cli, ASmallStackIsEnough) {
#ifdef _WIN32
    GTEST_SKIP() << "the stack's size is limited through POSIX setrlimit";
#else
    TTempFolder folder;
    std::string list;
    for (int i = 1; i <= 6; ++i) {
        const std::string number = std::to_string(i);
        const std::string call = "Q" + number + "AA";
        // The files are named by number, which gives the order of the list; the expected text is
        // built up in the same loop.
        folder.Write(number + ".log", "CALLSIGN: " + call + "\r\n");
        list += call + "       \r\n";
    }

    const TResult result = RunCli({"-j", "4", "-o", "-", folder.Path().string()}, folder.Path(),
                                  TErrorStream::File, {}, 0, [] {
                                      // 48 KiB in all for the main thread's stack. On Linux with
                                      // glibc the same limit sets the default size for the threads
                                      // started later, so the four readers have to manage with as
                                      // little.
                                      const rlimit limit{48 * 1024, 48 * 1024};
                                      ::setrlimit(RLIMIT_STACK, &limit);
                                  });

    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, list);
#endif
}

#ifdef ZESTAWNIK_WORKBOOK
// A folder of many logs whose list fits under a file size limit of 100 KiB and whose workbook's
// parts do not, with the list and the workbook of an earlier run.
struct TBigWorkbookFolder {
    // 3000 rows stay under the 102400 bytes of the limit as long as a row takes no more than 34;
    // the list has a call sign and an empty category, the name going just into the workbook. The
    // earlier files are written last, to be compared after a run.
    TBigWorkbookFolder() {
        for (int i = 1; i <= 3000; ++i) {
            const std::string number = std::to_string(i);
            Logs.Write(number + ".log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q" + number +
                                            "AA\r\nNAME: Jan Nowak " + number + "\r\nQSO: 1\r\n");
        }
        Logs.Write("lista.txt", "Q9ZZ   \r\n");
        Logs.Write("lista.xlsx", "earlier workbook");
    }

    TTempFolder Logs;
    // Uses Logs, and members are initialised in the order of their declaration, so it has to stay
    // below it.
    const std::string List = (Logs / "lista.txt").string();
};

// The workbook library does not check its writes: a workbook cut short by the limit is found
// when it is read back, and the run fails as for the list, with the system's reason, keeping both
// earlier files. A list on standard output writes no file of its own, and the limit must not end
// the program there either (SIGXFSZ), leaving the workbook's private folder.
TEST(Cli, AWorkbookPastTheFileSizeLimitFailsKeepingBothEarlierFiles) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file size limit";
#else
    for (const bool toStandardOutput : {false, true}) {
        SCOPED_TRACE(toStandardOutput ? "-o -" : "-o lista.txt");
        const TBigWorkbookFolder folder;
        const std::string output = toStandardOutput ? "-" : folder.List;
        const TResult result = RunCli({"--xlsx", "-o", output, folder.Logs.Path().string()},
                                      folder.Logs.Path(), TErrorStream::File, {}, 0, [] {
                                          const rlimit limit{100 * 1024, 100 * 1024};
                                          ::setrlimit(RLIMIT_FSIZE, &limit);
                                      });

        EXPECT_EQ(result.Status, 1);
        const std::string workbook = toStandardOutput ? "zestawnik " : "lista.xlsx";
        EXPECT_TRUE(result.Err.starts_with("zestawnik-cli: Nie można zapisać pliku " +
                                           (folder.Logs / workbook).string()))
            << result.Err;
        EXPECT_TRUE(result.Err.ends_with(": plik jest za duży.\n")) << result.Err;
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(ReadFileBytes(folder.Logs / "lista.txt"), "Q9ZZ   \r\n");
        EXPECT_EQ(ReadFileBytes(folder.Logs / "lista.xlsx"), "earlier workbook");
        EXPECT_EQ(NamesIn(folder.Logs.Path(), "."), TNames{});
    }
#endif
}

// The workbook library's depth on the stack is its own: it runs on a thread with a stack of its
// own size.
TEST(Cli, ASmallStackIsEnoughForTheWorkbook) {
#ifdef _WIN32
    GTEST_SKIP() << "the stack's size is limited through POSIX setrlimit";
#else
    const TBigWorkbookFolder folder;
    // A successful run under the limit; the 3000 logs give the workbook library real work to do.
    const TResult result = RunCli({"--xlsx", "-o", folder.List, folder.Logs.Path().string()},
                                  folder.Logs.Path(), TErrorStream::File, {}, 0, [] {
                                      // 64 KiB for the main thread. A thread that relied on the
                                      // default size would get no more, which is why the one for
                                      // the workbook must ask for its own.
                                      const rlimit limit{64 * 1024, 64 * 1024};
                                      ::setrlimit(RLIMIT_STACK, &limit);
                                  });

    EXPECT_EQ(result.Status, 0) << result.Err;
    // Begins like a zip archive, so the "earlier workbook" text has been replaced by a real one.
    EXPECT_TRUE(ReadFileBytes(folder.Logs / "lista.xlsx").starts_with("PK\x03\x04"));
    EXPECT_EQ(NamesIn(folder.Logs.Path(), "."), TNames{});
#endif
}
#endif

// Once the list is written, a standard error whose reader has gone does not make the run fail.
TEST(Cli, AClosedStandardErrorAfterTheListKeepsExit0) {
#ifdef _WIN32
    GTEST_SKIP() << "the program is started with a stream closed: POSIX only";
#else
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");

    const TResult result =
        RunCli({"-o", "-", folder.Path().string()}, folder.Path(), TErrorStream::File, {}, 0, [] {
            // Makes descriptor 2 the writing end of a pipe and closes the reading end, so the
            // first message written there finds no reader. By default that would end a process by
            // SIGPIPE.
            int ends[2];
            if (::pipe(ends) != 0 || ::dup2(ends[1], 2) < 0) {
                // Leaves the child at once, without running the exit handlers copied from the test
                // process; the status 127 then differs from the 0 expected below.
                std::_Exit(127);
            }
            ::close(ends[0]);
        });

    EXPECT_EQ(result.Status, 0);
    // The list had gone out in full, and that is what the exit status reports on.
    EXPECT_EQ(result.Out, "Q1AA       \r\n");
#endif
}

// Reading threads the system will not start (here: a user allowed no thread beyond the one it
// has) leave the logs to the run's own thread. Root is let past the limit, so the run is a
// plain user's.
TEST(Cli, ThreadsThatCannotBeStartedLeaveTheLogsToTheRunsOwn) {
#ifdef _WIN32
    GTEST_SKIP() << "a limit on a user's threads is POSIX setrlimit";
#elif defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Under the limit of one thread their own threads could not start, and the run would fail for
    // a reason foreign to the program.
    GTEST_SKIP() << "the sanitizers start threads of their own (the leak check at the end)";
#else
    TTempFolder folder;
    for (int i = 1; i <= 20; ++i) {
        const std::string number = std::to_string(i);
        folder.Write("q" + number + ".log",
                     "START-OF-LOG: 3.0\r\nCALLSIGN: Q" + number + "AA\r\nQSO: 1\r\n");
    }
    // Asks for eight threads, seven or more of which the limited run cannot have. The same
    // arguments serve both runs, so their output can be compared directly.
    const TArgs args = {"-j", "8", "-o", "-", folder.Path().string()};
    const TResult unlimited = RunCli(args, "/");
    ASSERT_EQ(unlimited.Status, 0) << unlimited.Err;
    const TReachableProgram cli(ZESTAWNIK_CLI);
    const std::string outcome = RunUnprivileged([&] {
        const TResult result = RunProgram(cli.Path(), args, "/", TErrorStream::File, {}, 0, [] {
            // The limit counts all the processes and threads of a user, and the program itself
            // already makes one, so each attempt to start another thread is refused.
            const rlimit limit{1, 1};
            ::setrlimit(RLIMIT_NPROC, &limit);
        });
        return std::to_string(result.Status) + " " + result.Err + result.Out;
    });
    // Status, messages and list all agree with the run that had its threads: the refusal is
    // neither an error nor worth a remark.
    EXPECT_EQ(outcome, "0 " + unlimited.Err + unlimited.Out);
#endif
}

// Where the list cannot go, the reason is the system's, in Polish.
TEST(Cli, AListThatCannotBeWrittenSaysWhyInPolish) {
#ifdef _WIN32
    GTEST_SKIP() << "pipes, closed streams and sockets with names: POSIX only";
#else
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    const std::string path = folder.Path().string();
    // A socket that once listened at the name and is gone.
    const std::string dead = (folder / "gone.sock").string();
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds, so the zero at the end of the cleared
    // structure stays in place.
    dead.copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding creates the name in the folder, and closing the descriptor does not remove it. What
    // is left is a socket that exists but refuses a connection.
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(socket);
    // BeforeStart prepares the child's descriptors and is empty where the output name alone brings
    // the failure.
    const struct {
        const char* Way;
        std::string Output;
        std::function<void()> BeforeStart;
        std::string Err;
    } cases[] = {
        {"a pipe its reader has closed", "-",
         [] {
             // The reading end is closed before the program starts, so the very first write fails.
             // Here it costs the list itself, hence status 1, unlike the closed standard error
             // above.
             int ends[2];
             if (::pipe(ends) != 0 || ::dup2(ends[1], 1) < 0) {
                 std::_Exit(127);
             }
             ::close(ends[0]);
         },
         "zestawnik-cli: Nie można pisać na standardowe wyjście: odbiorca zamknął potok.\n"},
        {"standard output closed", "-", [] { ::close(1); },
         "zestawnik-cli: Nie można pisać na standardowe wyjście: plik nie jest otwarty.\n"},
        {"a socket no one listens on",
         dead,
         {},
         "zestawnik-cli: Nie można otworzyć pliku " + dead + ": połączenie odrzucone.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Way);
        // The same folder serves all the cases: none of them gets as far as leaving a file.
        const TResult result =
            RunCli({"-o", c.Output, path}, folder.Path(), TErrorStream::File, {}, 0, c.BeforeStart);
        EXPECT_EQ(result.Status, 1);
        // The third message says that the file could not be opened, the first two that standard
        // output could not be written to, so each failure is told by the step at which it came.
        EXPECT_EQ(result.Err, c.Err);
    }
#endif
}

TEST(Cli, HelpAndVersionGoToStandardOutputAndExitWith0) {
    TTempFolder folder;
    // Help and version win over the rest of the command line: the folder that does not exist would
    // otherwise end the run with status 2.
    const TArgs cases[] = {{"--help"},
                           {"-h"},
                           {"--version"},
                           {"--qso", "--help"},
                           {"/no/such/folder", "--help"},
                           {"/no/such/folder", "--version"}};
    for (const auto& args : cases) {
        SCOPED_TRACE(Joined(args));
        const TResult result = RunCli(args, folder.Path());
        EXPECT_EQ(result.Status, 0);
        // The wording is left free; that there is some text on standard output, and none on
        // standard error, is what matters.
        EXPECT_NE(result.Out, "");
        EXPECT_EQ(result.Err, "");
    }
}

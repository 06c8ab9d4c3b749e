// SPDX-License-Identifier: GPL-3.0-or-later

// The QSO check from the command line: its options, its files beside the list, its paragraph of
// the completion message.

#include "CodePageLogs.h"
#include "FolderNames.h"
#include "ListFileName.h"
#include "ProgramRun.h"
#include "TempFolder.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <string>
#include <vector>

namespace {

using TArgs = std::vector<std::string>;
using TNames = std::vector<std::string>;

TProgramResult RunCli(const TArgs& args, const std::filesystem::path& workingFolder) {
    TProgramResult result = RunProgram(ZESTAWNIK_CLI, args, workingFolder);
    if (result.Status < 0) {
        ADD_FAILURE() << "zestawnik-cli did not run to its end";
    }
    return result;
}

// Three logs: Q1AA's QSOs confirmed, busted (Q3CD for Q3CC), not in Q2BB's log and unique; Q2BB's
// log saved as UTF-16.
class CheckRun : public ::testing::Test {
protected:
    CheckRun() {
        Logs.Write("q1aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                               "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 001\r\n"
                               "QSO: 14025 CW 2026-03-01 0705 Q1AA 599 002 Q3CD 599 001\r\n"
                               "QSO: 3550 CW 2026-03-01 0710 Q1AA 599 003 Q2BB 599 002\r\n"
                               "QSO: 14200 PH 2026-03-01 0715 Q1AA 59 004 Q9ZZ 59 001\r\n"
                               "END-OF-LOG:\r\n");
        Logs.Write("q2bb.log",
                   Utf16LittleEndian("START-OF-LOG: 3.0\r\nCALLSIGN: Q2BB\r\n"
                                     "QSO: 14025 CW 2026-03-01 0701 Q2BB 599 001 Q1AA 599 001\r\n"
                                     "QSO: 7025 CW 2026-03-01 0720 Q2BB 599 002 Q3CC 599 002\r\n"
                                     "END-OF-LOG:\r\n"));
        Logs.Write("q3cc.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q3CC\r\n"
                               "QSO: 14025 CW 2026-03-01 0705 Q3CC 599 001 Q1AA 599 002\r\n"
                               "QSO: 7025 CW 2026-03-01 0720 Q3CC 599 002 Q2BB 599 002\r\n"
                               "END-OF-LOG:\r\n");
    }

    TTempFolder Logs;
    const TNames LogsOnly = {"q1aa.log", "q2bb.log", "q3cc.log"};
};

} // namespace

TEST_F(CheckRun, WritesTheTableAndTheReportsBesideTheListAndCountsInTheMessage) {
    const TProgramResult result =
        RunCli({"--check", "--utf8", "-o", "lista.txt", Logs.Path().string()}, Logs.Path());

    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Err, "Analiza zakończona!\nWyniki zapisane w pliku lista.txt.\n"
                          "Kontrola QSO zapisana w pliku lista kontrola.txt i katalogu lista "
                          "raporty.\n\n"
                          "Sprawdzono 3 logi.\n\n"
                          "Kontrola QSO: 8 QSO w 3 logach, potwierdzone 5 (62,5%), brak w logu 1, "
                          "błędny znak 1, unikalne 1.\n");
    EXPECT_EQ(NamesIn(Logs.Path()), (TNames{"lista kontrola.txt", "lista raporty", "lista.txt",
                                            "q1aa.log", "q2bb.log", "q3cc.log"}));
    EXPECT_EQ(ReadFileBytes(Logs / "lista kontrola.txt"),
              "Znak  Plik      QSO  Potwierdzone  Procent  Brak w logu  Błędny znak  Unikalne  "
              "Bez logu  Powtórzone  Poza czasem  Różna wymiana  Przesunięcie\r\n"
              "Q1AA  q1aa.log    4             1     25,0            1            1         1  "
              "       0           0            0              0\r\n"
              "Q2BB  q2bb.log    2             2    100,0            0            0         0  "
              "       0           0            0              0\r\n"
              "Q3CC  q3cc.log    2             2    100,0            0            0         0  "
              "       0           0            0              0\r\n");
    EXPECT_EQ(NamesIn(Logs / "lista raporty"), (TNames{"Q1AA.txt", "Q2BB.txt", "Q3CC.txt"}));
    const std::string q1aa = ReadFileBytes(Logs / "lista raporty/Q1AA.txt");
    EXPECT_NE(q1aa.find("Błędny znak (1):\r\n"
                        "linia 4: QSO: 14025 CW 2026-03-01 0705 Q1AA 599 002 Q3CD 599 001\r\n"
                        "  korespondent Q3CC, plik q3cc.log, linia 3: QSO: 14025 CW 2026-03-01 "
                        "0705 Q3CC 599 001 Q1AA 599 002 (różnica czasu +0 min)\r\n"),
              std::string::npos)
        << q1aa;
    // The UTF-16 log's lines as text.
    EXPECT_NE(ReadFileBytes(Logs / "lista raporty/Q3CC.txt")
                  .find("Korespondent przekręcił znak (1):\r\n"),
              std::string::npos);
    EXPECT_NE(q1aa.find("Brak w logu korespondenta (1):\r\nlinia 5: QSO: 3550 CW"),
              std::string::npos);
}

TEST_F(CheckRun, WithoutUtf8TheFilesAreInWindows1250) {
    const TProgramResult result =
        RunCli({"--check", "-o", "lista.txt", Logs.Path().string()}, Logs.Path());

    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_TRUE(ReadFileBytes(Logs / "lista kontrola.txt")
                    .starts_with("Znak  Plik      QSO  Potwierdzone  Procent  Brak w logu  "
                                 "B\xB3\xEA"
                                 "dny znak"));
    EXPECT_NE(ReadFileBytes(Logs / "lista raporty/Q1AA.txt")
                  .find("B\xB3\xEA"
                        "dny znak (1):\r\n"),
              std::string::npos);
}

TEST_F(CheckRun, WithTheListOnStandardOutputTheFilesGoIntoTheLogsFolder) {
    const std::string before = ListFileName(TodayShortDate());
    const TProgramResult result = RunCli({"--check", "-o", "-", Logs.Path().string()}, Logs.Path());
    const std::string after = ListFileName(TodayShortDate());

    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "Q1AA       \r\nQ2BB       \r\nQ3CC       \r\n");
    const TNames written = NamesIn(Logs.Path(), "zestawnik ");
    ASSERT_EQ(written.size(), 2U);
    const std::string stem = (written[0] == before ? before : after);
    const std::string date = stem.substr(0, stem.size() - 4);
    EXPECT_EQ(written, (TNames{date + " kontrola.txt", date + " raporty"})) << stem;
}

TEST_F(CheckRun, AReportsFolderThatCannotBePutInPlaceFailsTheRunAndKeepsTheEarlierFiles) {
    Logs.Write("lista.txt", "earlier list\r\n");
    // A file where the reports' folder would go: no folder replaces it.
    Logs.Write("lista raporty", "not a folder");

    const TProgramResult result =
        RunCli({"--check", "-o", "lista.txt", Logs.Path().string()}, Logs.Path());

    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "zestawnik-cli: Nie można zapisać pliku lista raporty: nie jest "
                          "katalogiem.\n");
    EXPECT_EQ(NamesIn(Logs.Path()),
              (TNames{"lista raporty", "lista.txt", "q1aa.log", "q2bb.log", "q3cc.log"}));
    EXPECT_EQ(ReadFileBytes(Logs / "lista.txt"), "earlier list\r\n");
}

// A folder where the check's table would go fails the run before any log is read, as it does for
// the list: the earlier reports are not replaced for a table that cannot follow them.
TEST_F(CheckRun, ATableNamedLikeAFolderFailsTheRunBeforeTheReportsAreReplaced) {
    Logs.Write("lista.txt", "earlier list\r\n");
    std::filesystem::create_directory(Logs / "lista raporty");
    Logs.Write("lista raporty/Q1AA.txt", "earlier report\r\n");
    std::filesystem::create_directory(Logs / "lista kontrola.txt");

    const TProgramResult result =
        RunCli({"--check", "-o", "lista.txt", Logs.Path().string()}, Logs.Path());

    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err,
              "zestawnik-cli: Nie można zapisać pliku lista kontrola.txt: jest katalogiem.\n");
    EXPECT_EQ(NamesIn(Logs.Path()), (TNames{"lista kontrola.txt", "lista raporty", "lista.txt",
                                            "q1aa.log", "q2bb.log", "q3cc.log"}));
    EXPECT_EQ(NamesIn(Logs / "lista raporty"), TNames{"Q1AA.txt"});
    EXPECT_EQ(ReadFileBytes(Logs / "lista raporty/Q1AA.txt"), "earlier report\r\n");
    EXPECT_EQ(ReadFileBytes(Logs / "lista.txt"), "earlier list\r\n");
}

// An earlier folder of reports that this user may not empty stays as it was, and the run says why:
// swapped out, it would have stayed behind under a hidden name.
TEST(Cli, EarlierReportsThatCannotBeRemovedAreNotReplaced) {
#ifdef _WIN32
    GTEST_SKIP() << "a folder's rights: POSIX only";
#else
    TTempFolder folder;
    folder.Write("q1aa.log",
                 "CALLSIGN: Q1AA\r\nQSO: 14025 CW 2026-03-01 0700 Q1AA 599 Q2BB 599\r\n");
    std::filesystem::create_directory(folder / "lista raporty");
    folder.Write("lista raporty/Q1AA.txt", "earlier report\r\n");
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                          std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                          std::filesystem::perms::others_read | std::filesystem::perms::others_exec;
    std::filesystem::permissions(folder / "lista raporty", readOnly);
    const TReachableProgram cli(ZESTAWNIK_CLI);
    const std::string outcome = RunUnprivileged([&] {
        const TProgramResult result = RunProgram(
            cli.Path(), {"--check", "-o", "lista.txt", folder.Path().string()}, folder.Path());
        return std::to_string(result.Status) + " " + result.Err;
    });
    std::filesystem::permissions(folder / "lista raporty", std::filesystem::perms::owner_all);
    EXPECT_EQ(outcome, "1 zestawnik-cli: Nie można zapisać pliku lista raporty: brak uprawnień.\n");
    EXPECT_EQ(NamesIn(folder.Path()), (TNames{"lista raporty", "q1aa.log"}));
    EXPECT_EQ(ReadFileBytes(folder / "lista raporty/Q1AA.txt"), "earlier report\r\n");
#endif
}

// A report that cannot be written whole (past the file size limit) fails the run, naming the first
// such report in the listing's order whichever thread came to it first, and leaves the earlier
// list, table and reports as they were, and nothing hidden.
TEST(Cli, AReportPastTheFileSizeLimitFailsTheRunAndKeepsTheEarlierFiles) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file size limit";
#else
    TTempFolder folder;
    // Twelve logs, each with a QSO no other log confirms; those of Q3AA and Q9AA are longer than
    // the limit, and so are their reports, which quote them.
    for (int n = 1; n <= 12; ++n) {
        std::string call = "Q";
        call += std::to_string(n);
        call += "AA";
        const std::string exchange = n == 3 || n == 9 ? std::string(80 * 1024, '9') : "001";
        folder.Write(call + ".log", "CALLSIGN: " + call + "\r\nQSO: 14025 CW 2026-03-01 0700 " +
                                        call + " 599 " + exchange + " Q0XX 599 001\r\n");
    }
    folder.Write("lista.txt", "Q9ZZ   \r\n");
    folder.Write("lista kontrola.txt", "earlier table");
    std::filesystem::create_directory(folder / "lista raporty");
    folder.Write("lista raporty/Q1AA.txt", "earlier report");
    const std::string list = (folder / "lista.txt").string();

    const TProgramResult result =
        RunProgram(ZESTAWNIK_CLI, {"--check", "-j", "4", "-o", list, folder.Path().string()},
                   folder.Path(), TErrorStream::File, {}, 0, [] {
                       const rlimit limit{64 * 1024, 64 * 1024};
                       ::setrlimit(RLIMIT_FSIZE, &limit);
                   });

    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "zestawnik-cli: Nie można zapisać pliku " +
                              (folder / "lista raporty" / "Q3AA.txt").string() +
                              ": plik jest za duży.\n");
    EXPECT_EQ(NamesIn(folder.Path(), "."), TNames{});
    EXPECT_EQ(ReadFileBytes(folder / "lista.txt"), "Q9ZZ   \r\n");
    EXPECT_EQ(ReadFileBytes(folder / "lista kontrola.txt"), "earlier table");
    EXPECT_EQ(NamesIn(folder / "lista raporty"), TNames{"Q1AA.txt"});
    EXPECT_EQ(ReadFileBytes(folder / "lista raporty/Q1AA.txt"), "earlier report");
#endif
}

// Each option changes what a folder of two logs confirms: a QSO five minutes apart, one whose
// modes differ, a repeat ten minutes after the first, a pair at 11:30.
TEST(Cli, TheChecksOptionsDecideWhatMatches) {
    TTempFolder folder;
    folder.Write("q1aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                             "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 001\r\n"
                             "QSO: 7025 CW 2026-03-01 0710 Q1AA 599 002 Q2BB 599 002\r\n"
                             "QSO: 3550 CW 2026-03-01 0720 Q1AA 599 003 Q2BB 599 003\r\n"
                             "QSO: 3550 CW 2026-03-01 0730 Q1AA 599 004 Q2BB 599 004\r\n"
                             "QSO: 21025 CW 2026-03-01 1130 Q1AA 599 005 Q2BB 599 005\r\n");
    folder.Write("q2bb.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q2BB\r\n"
                             "QSO: 14025 CW 2026-03-01 0705 Q2BB 599 001 Q1AA 599 001\r\n"
                             "QSO: 7025 PH 2026-03-01 0710 Q2BB 59 002 Q1AA 59 002\r\n"
                             "QSO: 3550 CW 2026-03-01 0720 Q2BB 599 003 Q1AA 599 003\r\n"
                             "QSO: 3550 CW 2026-03-01 0730 Q2BB 599 004 Q1AA 599 004\r\n"
                             "QSO: 21025 CW 2026-03-01 1130 Q2BB 599 005 Q1AA 599 005\r\n");
    struct TCase {
        TArgs Options;
        std::string Counts;
    };
    const TCase cases[] = {
        {{}, "potwierdzone 4 (40,0%), brak w logu 4"},
        {{"--window", "5"}, "potwierdzone 6 (60,0%), brak w logu 2"},
        {{"--any-mode"}, "potwierdzone 6 (60,0%), brak w logu 2"},
        {{"--repeat", "10"}, "potwierdzone 6 (60,0%), brak w logu 4"},
        {{"--repeat", "11"}, "potwierdzone 4 (40,0%), brak w logu 4"},
        {{"--period", "2026-03-01T07:00", "2026-03-01T10:59"},
         "potwierdzone 2 (20,0%), brak w logu 4"},
    };
    for (const TCase& c : cases) {
        TArgs args = {"--check", "-o", "-"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        args.push_back(folder.Path().string());
        SCOPED_TRACE(c.Counts);
        const TProgramResult result = RunCli(args, folder.Path());
        EXPECT_EQ(result.Status, 0) << result.Err;
        EXPECT_NE(result.Err.find("Kontrola QSO: 10 QSO w 2 logach, " + c.Counts +
                                  ", błędny znak 0, unikalne 0.\n"),
                  std::string::npos)
            << result.Err;
    }
}

TEST(Cli, TheChecksOptionsAreCheckedAsTheyAreParsed) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    const std::string path = folder.Path().string();
    struct TCase {
        TArgs Args;
        std::string Reason;
    };
    const TCase cases[] = {
        {{"--repeat", "5", path}, "--repeat działa tylko z --check"},
        {{"--any-mode", path}, "--any-mode działa tylko z --check"},
        {{"--check", "--repeat", "-1", path}, "--repeat wymaga liczby minut (0 lub więcej): -1"},
        {{"--check", "--repeat", "pięć", path}, "--repeat wymaga liczby minut"},
        {{"--check", "--window", "61", path}, "--window musi być od 0 do 60 minut: 61"},
        {{"--check", "--window=", path}, "--window musi być od 0 do 60 minut: "},
        {{"--check", "--period", "2026-03-01T7:00", "2026-03-01T10:59", path},
         "zły czas w --period (RRRR-MM-DDTGG:MM, UTC): 2026-03-01T7:00"},
        {{"--check", "--period", "2026-03-01T07:00", "2026-02-30T10:59", path},
         "zły czas w --period"},
        {{"--check", path, "--period", "2026-03-01T07:00"}, "a --period dwóch"},
        {{"--check", "--period", "2026-03-01T11:00", "2026-03-01T10:59", path},
         "koniec --period przed jego początkiem: 2026-03-01T11:00 2026-03-01T10:59"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Reason);
        const TProgramResult result = RunCli(c.Args, folder.Path());
        EXPECT_EQ(result.Status, 2);
        EXPECT_TRUE(result.Err.starts_with("zestawnik-cli: ")) << result.Err;
        EXPECT_NE(result.Err.find(c.Reason), std::string::npos) << result.Err;
        EXPECT_EQ(NamesIn(folder.Path()), TNames{"a.log"});
    }
}

#ifdef ZESTAWNIK_WORKBOOK
// The workbook's parts are named in the zip's directory as they are: the two sheets of the check
// follow the participants'. (What the sheets hold, the workbook's own tests read back.)
TEST_F(CheckRun, TheWorkbookGainsTheChecksSheets) {
    const TProgramResult result =
        RunCli({"--check", "--xlsx", "-o", "lista.txt", Logs.Path().string()}, Logs.Path());

    EXPECT_EQ(result.Status, 0) << result.Err;
    const std::string workbook = ReadFileBytes(Logs / "lista.xlsx");
    EXPECT_TRUE(workbook.starts_with("PK\x03\x04"));
    EXPECT_NE(workbook.find("xl/worksheets/sheet3.xml"), std::string::npos);
    EXPECT_EQ(workbook.find("xl/worksheets/sheet4.xml"), std::string::npos);
}
#endif

// A VHF contest's folder: Q1AA's EDI logs of two bands, both checked, against a Cabrillo log of
// both bands; Q3CC's log of one band resent; Q4DD's EDI log and a later Cabrillo log.
TEST(Cli, EdiLogsTakePartInTheCheckEachForItsBand) {
    TTempFolder folder;
    const auto edi = [&](const std::string& name, const std::string& call, const std::string& band,
                         const std::string& records) {
        folder.Write(name, "[REG1TEST;1]\r\nPCall=" + call + "\r\nPBand=" + band +
                               "\r\nPWWLo=JO91AA\r\n[QSORecords;1]\r\n" + records);
    };
    edi("q1aa-144.edi", "Q1AA", "144 MHz",
        "260301;0700;Q2BB;1;59;001;59;001;;JO92BB;1;;;;\r\n"
        "260301;0710;Q3CC;1;59;002;59;001;;JO91AA;1;;;;\r\n");
    edi("q1aa-432.edi", "Q1AA", "432 MHz", "260301;0800;Q2BB;1;59;001;59;002;;JO92BB;1;;;;\r\n");
    folder.Write("q2bb.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q2BB\r\n"
                             "QSO: 144 PH 2026-03-01 0700 Q2BB 59 001 JO92BB Q1AA 59 001 JO91AA\r\n"
                             "QSO: 432 PH 2026-03-01 0801 Q2BB 59 002 JO92BB Q1AA 59 001 JO91AA\r\n"
                             "END-OF-LOG:\r\n");
    edi("q3cc-stary.edi", "Q3CC", "144 MHz", "260301;0710;Q1AA;1;59;001;59;001;;JO91AA\r\n");
    edi("q3cc.edi", "Q3CC", "144MHz", "260301;0710;Q1AA;1;59;001;59;002;;JO91AA\r\n");
    edi("q4dd.edi", "Q4DD", "144 MHz", "260301;0900;Q9ZZ;1;59;001;59;001;;\r\n");
    folder.Write("q4dd.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q4DD\r\n"
                             "QSO: 144 PH 2026-03-01 0900 Q4DD 59 001 Q9ZZ 59 001\r\n"
                             "END-OF-LOG:\r\n");

    const TProgramResult result =
        RunCli({"--check", "--utf8", "-o", "lista.txt", folder.Path().string()}, folder.Path());

    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Err,
              "Analiza zakończona!\nWyniki zapisane w pliku lista.txt.\n"
              "Kontrola QSO zapisana w pliku lista kontrola.txt i katalogu lista raporty.\n\n"
              "Sprawdzono 7 logów.\n\n"
              "Kontrola QSO: 7 QSO w 5 logach, potwierdzone 6 (85,7%), brak w logu 0, "
              "błędny znak 0, unikalne 1.\n\n"
              "Uwagi (2):\n"
              "Znak Q3CC w 2 logach: q3cc-stary.edi, q3cc.edi; kontrola QSO: q3cc.edi.\n"
              "Znak Q4DD w 2 logach: q4dd.edi, q4dd.log; kontrola QSO: q4dd.log.\n");
    EXPECT_EQ(ReadFileBytes(folder / "lista kontrola.txt"),
              "Znak  Plik          QSO  Potwierdzone  Procent  Brak w logu  Błędny znak  "
              "Unikalne  Bez logu  Powtórzone  Poza czasem  Różna wymiana  Przesunięcie\r\n"
              "Q1AA  q1aa-144.edi    2             2    100,0            0            0  "
              "       0         0           0            0              0\r\n"
              "Q1AA  q1aa-432.edi    1             1    100,0            0            0  "
              "       0         0           0            0              0\r\n"
              "Q2BB  q2bb.log        2             2    100,0            0            0  "
              "       0         0           0            0              0\r\n"
              "Q3CC  q3cc.edi        1             1    100,0            0            0  "
              "       0         0           0            0              0\r\n"
              "Q4DD  q4dd.log        1             0      0,0            0            0  "
              "       1         0           0            0              0\r\n");
    EXPECT_EQ(NamesIn(folder / "lista raporty"),
              (TNames{"Q1AA 144 MHz.txt", "Q1AA 432 MHz.txt", "Q2BB.txt", "Q3CC.txt", "Q4DD.txt"}));
    EXPECT_NE(
        ReadFileBytes(folder / "lista raporty/Q3CC.txt")
            .find("Plik: q3cc.edi\r\nInne logi tego znaku, niesprawdzone: q3cc-stary.edi\r\n"),
        std::string::npos);
}

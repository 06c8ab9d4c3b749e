// SPDX-License-Identifier: GPL-3.0-or-later

// The QSO check from the command line: its options, its files beside the list, its paragraph of
// the completion message.

#include "CliRunning.h"
#include "CodePageLogs.h"
#include "FolderNames.h"
#include "ListFileName.h"
#include "ProgramRun.h"
#include "TempFolder.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using TArgs = std::vector<std::string>;
using TNames = std::vector<std::string>;

// Three logs: Q1AA's QSOs confirmed, busted (Q3CD for Q3CC), not in Q2BB's log and unique; Q2BB's
// log saved as UTF-16.
class CheckRun : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture anew for each test, so these logs are written into a fresh
    // folder every time and what one test leaves there cannot reach another.
    CheckRun() {
        Logs.Write("q1aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                               "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 001\r\n"
                               "QSO: 14025 CW 2026-03-01 0705 Q1AA 599 002 Q3CD 599 001\r\n"
                               "QSO: 3550 CW 2026-03-01 0710 Q1AA 599 003 Q2BB 599 002\r\n"
                               "QSO: 14200 PH 2026-03-01 0715 Q1AA 59 004 Q9ZZ 59 001\r\n"
                               "END-OF-LOG:\r\n");
        // The 14025 QSO stands at 0701 here and at 0700 in Q1AA's log; the pair is still expected
        // to match, so it also exercises the tolerance for clocks one minute apart. No 3550 QSO
        // appears, which makes Q1AA's third one missing from the log.
        Logs.Write("q2bb.log",
                   Utf16LittleEndian("START-OF-LOG: 3.0\r\nCALLSIGN: Q2BB\r\n"
                                     "QSO: 14025 CW 2026-03-01 0701 Q2BB 599 001 Q1AA 599 001\r\n"
                                     "QSO: 7025 CW 2026-03-01 0720 Q2BB 599 002 Q3CC 599 002\r\n"
                                     "END-OF-LOG:\r\n"));
        // The QSO with Q1AA at 0705 is the true side of the busted call. It counts as confirmed
        // for Q3CC, whose row has 2 of 2, while the mistake is charged to Q1AA, who wrote Q3CD.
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

// The option is the list's: the check's files are read by entrants of any language.
TEST_F(CheckRun, WithoutUtf8TheChecksFilesAreInUtf8Still) {
    const TProgramResult result =
        RunCli({"--check", "-o", "lista.txt", Logs.Path().string()}, Logs.Path());

    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_TRUE(ReadFileBytes(Logs / "lista kontrola.txt")
                    .starts_with("Znak  Plik      QSO  Potwierdzone  Procent  Brak w logu  "
                                 "Błędny znak"));
    const std::string q1aa = ReadFileBytes(Logs / "lista raporty/Q1AA.txt");
    EXPECT_NE(q1aa.find("Błędny znak (1):\r\n"), std::string::npos) << q1aa;
    EXPECT_NE(q1aa.find("Przesunięcie zegara: brak\r\n"), std::string::npos) << q1aa;
}

// With "-" there is no list file whose name the table and the reports could borrow, so they take
// the dated default name and go into the folder of the logs.
TEST_F(CheckRun, WithTheListOnStandardOutputTheFilesGoIntoTheLogsFolder) {
    const std::string before = ListFileName(TodayShortDate());
    const TProgramResult result = RunCli({"--check", "-o", "-", Logs.Path().string()}, Logs.Path());
    const std::string after = ListFileName(TodayShortDate());

    EXPECT_EQ(result.Status, 0) << result.Err;
    // Standard output holds the list alone, so it can be piped on; the messages go to standard
    // error. The logs give no category, which leaves that column blank.
    EXPECT_EQ(result.Out, "Q1AA       \r\nQ2BB       \r\nQ3CC       \r\n");
    // Narrowed to names that begin with the default list's prefix, which leaves out the three
    // logs.
    const TNames written = NamesIn(Logs.Path(), "zestawnik ");
    // Fatal, unlike the expectations around it, since the lines below index into the result.
    ASSERT_EQ(written.size(), 2U);
    const std::string stem = (written[0] == before ? before : after);
    // Cuts the four characters of ".txt", so that "zestawnik 2026-03-01.txt" becomes "zestawnik
    // 2026-03-01", the stem to which both names are added.
    const std::string date = stem.substr(0, stem.size() - 4);
    EXPECT_EQ(written, (TNames{date + " kontrola.txt", date + " raporty"})) << stem;
}

// The list, the table and the reports stand or fall together: when the reports' folder has no
// place to go, neither the new list nor the table may appear.
TEST_F(CheckRun, AReportsFolderThatCannotBePutInPlaceFailsTheRunAndKeepsTheEarlierFiles) {
    Logs.Write("lista.txt", "earlier list\r\n");
    // A file where the reports' folder would go: no folder replaces it.
    Logs.Write("lista raporty", "not a folder");

    const TProgramResult result =
        RunCli({"--check", "-o", "lista.txt", Logs.Path().string()}, Logs.Path());

    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "zestawnik-cli: Nie można zapisać pliku lista raporty: nie jest "
                          "katalogiem.\n");
    // No "lista kontrola.txt" among the names: the table was not put in place before the reports
    // failed, and nothing temporary stayed behind.
    EXPECT_EQ(NamesIn(Logs.Path()),
              (TNames{"lista raporty", "lista.txt", "q1aa.log", "q2bb.log", "q3cc.log"}));
    EXPECT_EQ(ReadFileBytes(Logs / "lista.txt"), "earlier list\r\n");
}

// An earlier run's reports are replaced, those in Windows-1250 from earlier versions too; a folder
// that also holds what the user put there (a document, a note, a folder of drafts) fails the run
// before anything is written, naming them, and keeps everything as it was.
TEST_F(CheckRun, EarlierReportsGoOnlyWhenTheFolderHoldsNothingElse) {
    Logs.Write("lista.txt", "earlier list\r\n");
    std::filesystem::create_directory(Logs / "lista raporty");
    Logs.Write("lista raporty/Q1AA.txt", "Kontrola QSO: Q1AA\r\nPlik: q1aa.log\r\n");
    Logs.Write("lista raporty/SP9ŻÓŁ.txt", "Kontrola QSO: SP9\xAF\xD3\xA3\r\n");
    const TArgs args = {"--check", "-o", "lista.txt", Logs.Path().string()};

    const TProgramResult replaced = RunCli(args, Logs.Path());

    EXPECT_EQ(replaced.Status, 0) << replaced.Err;
    EXPECT_EQ(NamesIn(Logs / "lista raporty"), (TNames{"Q1AA.txt", "Q2BB.txt", "Q3CC.txt"}));
    EXPECT_EQ(NamesIn(Logs.Path(), "."), TNames{});

    Logs.Write("lista.txt", "earlier list\r\n");
    Logs.Write("lista raporty/moje notatki.doc", "Kontrola QSO: a document\r\n");
    Logs.Write("lista raporty/uwagi.txt", "Q1AA: sprawdzić\r\n");
    std::filesystem::create_directory(Logs / "lista raporty/szkice");
    Logs.Write("lista raporty/szkice/Q2BB.txt", "Kontrola QSO: Q2BB\r\n");
    const std::string table = ReadFileBytes(Logs / "lista kontrola.txt");

    const TProgramResult refused = RunCli(args, Logs.Path());

    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err, "zestawnik-cli: Katalog lista raporty zawiera pliki, których program "
                           "nie zapisał (moje notatki.doc, szkice, uwagi.txt): przenieś je, aby "
                           "zapisać nowe raporty.\n");
    EXPECT_EQ(NamesIn(Logs.Path()), (TNames{"lista kontrola.txt", "lista raporty", "lista.txt",
                                            "q1aa.log", "q2bb.log", "q3cc.log"}));
    EXPECT_EQ(ReadFileBytes(Logs / "lista.txt"), "earlier list\r\n");
    EXPECT_EQ(ReadFileBytes(Logs / "lista kontrola.txt"), table);
    EXPECT_EQ(NamesIn(Logs / "lista raporty"), (TNames{"Q1AA.txt", "Q2BB.txt", "Q3CC.txt",
                                                       "moje notatki.doc", "szkice", "uwagi.txt"}));
    EXPECT_EQ(NamesIn(Logs / "lista raporty/szkice"), TNames{"Q2BB.txt"});
}

// Twenty runs at once in a folder with no earlier reports: each puts its reports in place or
// replaces those another run put there first, as it would its own earlier ones.
TEST_F(CheckRun, RunsAtOnceReplaceEachOthersReports) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove_all(Logs / "lista raporty");
        std::vector<TProgramResult> results(20);
        std::vector<std::thread> runs;
        for (TProgramResult& result : results) {
            runs.emplace_back([&] {
                result =
                    RunProgram(ZESTAWNIK_CLI, {"--check", "-o", "lista.txt", Logs.Path().string()},
                               Logs.Path());
            });
        }
        for (std::thread& run : runs) {
            run.join();
        }
        for (const TProgramResult& result : results) {
            EXPECT_EQ(result.Status, 0) << result.Err;
        }
        // No folder of reports is left under a hidden name (the list's own temporary files are
        // another matter).
        TNames hidden = NamesIn(Logs.Path(), ".zestawnik-");
        std::erase_if(hidden, [](const std::string& name) { return name.ends_with(".tmp"); });
        EXPECT_EQ(hidden, TNames{});
        EXPECT_EQ(NamesIn(Logs / "lista raporty"), (TNames{"Q1AA.txt", "Q2BB.txt", "Q3CC.txt"}));
    }
}

// A folder where the check's table would go fails the run before any log is read, as it does for
// the list: the earlier reports are not replaced for a table that cannot follow them.
TEST_F(CheckRun, ATableNamedLikeAFolderFailsTheRunBeforeTheReportsAreReplaced) {
    Logs.Write("lista.txt", "earlier list\r\n");
    std::filesystem::create_directory(Logs / "lista raporty");
    Logs.Write("lista raporty/Q1AA.txt", "Kontrola QSO: Q1AA (earlier)\r\n");
    std::filesystem::create_directory(Logs / "lista kontrola.txt");

    const TProgramResult result =
        RunCli({"--check", "-o", "lista.txt", Logs.Path().string()}, Logs.Path());

    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err,
              "zestawnik-cli: Nie można zapisać pliku lista kontrola.txt: jest katalogiem.\n");
    EXPECT_EQ(NamesIn(Logs.Path()), (TNames{"lista kontrola.txt", "lista raporty", "lista.txt",
                                            "q1aa.log", "q2bb.log", "q3cc.log"}));
    EXPECT_EQ(NamesIn(Logs / "lista raporty"), TNames{"Q1AA.txt"});
    EXPECT_EQ(ReadFileBytes(Logs / "lista raporty/Q1AA.txt"), "Kontrola QSO: Q1AA (earlier)\r\n");
    EXPECT_EQ(ReadFileBytes(Logs / "lista.txt"), "earlier list\r\n");
}

// An earlier folder of reports that this user may not empty, or that is another user's, stays as
// it was, and the run says why: swapped out, it would have stayed behind under a hidden name, or
// its files would have gone at the word of whoever may write to the logs' folder.
TEST(Cli, EarlierReportsThatCannotBeRemovedAreNotReplaced) {
#ifdef _WIN32
    GTEST_SKIP() << "a folder's rights and owner: POSIX only";
#else
    const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                          std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                          std::filesystem::perms::others_read | std::filesystem::perms::others_exec;
    const char* earlier = "Kontrola QSO: Q1AA (earlier)\r\n";
    const TReachableProgram cli(ZESTAWNIK_CLI);
    for (const bool others : {false, true}) {
        SCOPED_TRACE(others ? "another user's folder" : "a folder this user may not empty");
        if (others && ::geteuid() != 0) {
            std::cout
                << "[ SKIPPED  ] another user's folder: the test runs without root's rights\n";
            continue;
        }
        TTempFolder folder;
        folder.Write("q1aa.log",
                     "CALLSIGN: Q1AA\r\nQSO: 14025 CW 2026-03-01 0700 Q1AA 599 Q2BB 599\r\n");
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
        const auto makeEarlier = [&] {
            std::filesystem::create_directory(folder / "lista raporty");
            folder.Write("lista raporty/Q1AA.txt", earlier);
        };
        if (others) {
            makeEarlier();
        }
        const std::string outcome = RunUnprivileged([&] {
            if (!others) {
                makeEarlier();
                std::filesystem::permissions(folder / "lista raporty", readOnly);
            }
            const TProgramResult result = RunProgram(
                cli.Path(), {"--check", "-o", "lista.txt", folder.Path().string()}, folder.Path());
            if (!others) {
                std::filesystem::permissions(folder / "lista raporty",
                                             std::filesystem::perms::owner_all);
            }
            return std::to_string(result.Status) + " " + result.Err;
        });
        const std::string reason =
            others ? "katalog należy do innego użytkownika" : "brak uprawnień";
        EXPECT_EQ(outcome,
                  "1 zestawnik-cli: Nie można zapisać pliku lista raporty: " + reason + ".\n");
        EXPECT_EQ(NamesIn(folder.Path()), (TNames{"lista raporty", "q1aa.log"}));
        EXPECT_EQ(ReadFileBytes(folder / "lista raporty/Q1AA.txt"), earlier);
    }
#endif
}

#ifdef ZESTAWNIK_WORKBOOK
// A workbook that could not be replaced stops the run before anything is written: the earlier
// list, table and reports stay as they were, instead of a new check beside the earlier workbook.
TEST_F(CheckRun, AWorkbookThatCannotBeReplacedStopsTheRunBeforeAnythingIsWritten) {
    Logs.Write("lista.txt", "earlier list\r\n");
    Logs.Write("lista kontrola.txt", "earlier table\r\n");
    std::filesystem::create_directory(Logs / "lista raporty");
    Logs.Write("lista raporty/Q1AA.txt", "earlier report\r\n");
    const struct {
        const char* Name;
        std::function<std::shared_ptr<void>()> Make;
        const char* Reason;
    } cases[] = {
        {"a folder at its name",
         [this] {
             std::filesystem::create_directory(Logs / "lista.xlsx");
             return std::shared_ptr<void>();
         },
         "jest katalogiem"},
#ifdef _WIN32
        // As a spreadsheet holds the workbook it shows.
        {"held open by another program, shared with no one",
         [this] {
             Logs.Write("lista.xlsx", "earlier workbook");
             const HANDLE held = CreateFileW((Logs / "lista.xlsx").c_str(), GENERIC_READ, 0,
                                             nullptr, OPEN_EXISTING, 0, nullptr);
             EXPECT_NE(held, INVALID_HANDLE_VALUE);
             return std::shared_ptr<void>(held, &CloseHandle);
         },
         "plik jest otwarty w innym programie"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all(Logs / "lista.xlsx");
        const std::shared_ptr<void> held = c.Make();

        const TProgramResult result =
            RunCli({"--check", "--xlsx", "-o", "lista.txt", Logs.Path().string()}, Logs.Path());

        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Err, "zestawnik-cli: Nie można zapisać pliku lista.xlsx: " +
                                  std::string(c.Reason) + ".\n");
        TNames names = LogsOnly;
        names.insert(names.begin(),
                     {"lista kontrola.txt", "lista raporty", "lista.txt", "lista.xlsx"});
        EXPECT_EQ(NamesIn(Logs.Path()), names);
        EXPECT_EQ(ReadFileBytes(Logs / "lista.txt"), "earlier list\r\n");
        EXPECT_EQ(ReadFileBytes(Logs / "lista kontrola.txt"), "earlier table\r\n");
        EXPECT_EQ(NamesIn(Logs / "lista raporty"), TNames{"Q1AA.txt"});
        EXPECT_EQ(ReadFileBytes(Logs / "lista raporty/Q1AA.txt"), "earlier report\r\n");
    }
}
#endif

// A report that cannot be written whole (past the file size limit) fails the run, naming the first
// such report in the listing's order whichever thread came to it first, and leaves the earlier
// list, table and reports as they were, and nothing hidden.
TEST(Cli, AReportPastTheFileSizeLimitFailsTheRunAndKeepsTheEarlierFiles) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file size limit";
#else
    TTempFolder folder;
    // Twelve logs of QSOs no other log confirms; Q3AA and Q9AA have so many that their reports,
    // which quote each, are longer than the limit.
    for (int n = 1; n <= 12; ++n) {
        std::string call = "Q";
        call += std::to_string(n);
        call += "AA";
        std::string log = "CALLSIGN: " + call + "\r\n";
        for (int i = 0; i < (n == 3 || n == 9 ? 1500 : 1); ++i) {
            log += "QSO: 14025 CW 2026-03-01 0700 " + call + " 599 001 Q0XX 599 001\r\n";
        }
        folder.Write(call + ".log", log);
    }
    folder.Write("lista.txt", "Q9ZZ   \r\n");
    folder.Write("lista kontrola.txt", "earlier table");
    std::filesystem::create_directory(folder / "lista raporty");
    folder.Write("lista raporty/Q1AA.txt", "Kontrola QSO: Q1AA (earlier)");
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
    EXPECT_EQ(ReadFileBytes(folder / "lista raporty/Q1AA.txt"), "Kontrola QSO: Q1AA (earlier)");
#endif
}

// What a report says of a pair beside its lines: which side wrote another suffix, the fields of
// an exchange that differ, and for a QSO not in the partner's log the partner's nearest QSO.
TEST(Cli, AReportSaysWhatThePartnerLogged) {
    TTempFolder folder;
    folder.Write("q1aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                             "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 028 Q2BB 599 004\r\n"
                             "QSO: 14025 CW 2026-03-01 1915 Q1AA 599 029 Q3CC 599 010\r\n"
                             "QSO: 21025 CW 2026-03-01 1200 Q1AA 599 030 Q3CC 599 011\r\n"
                             "END-OF-LOG:\r\n");
    folder.Write("q2bb.log", "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 004 Q1AA/P 599 018\r\n");
    folder.Write("q3cc.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q3CC\r\n"
                             "QSO: 14025 CW 2026-03-01 1926 Q3CC 599 010 Q1AA 599 029\r\n"
                             "QSO: 21200 PH 2026-03-01 1200 Q3CC 59 011 Q1AA 59 030\r\n");

    const TProgramResult result =
        RunCli({"--check", "-o", "lista.txt", folder.Path().string()}, folder.Path());

    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::string q1aa = ReadFileBytes(folder / "lista raporty/Q1AA.txt");
    const std::string pair =
        "linia 3: QSO: 14025 CW 2026-03-01 0700 Q1AA 599 028 Q2BB 599 004\r\n"
        "  korespondent Q2BB, plik q2bb.log, linia 1: QSO: 14025 CW "
        "2026-03-01 0700 Q2BB 599 004 Q1AA/P 599 018 (różnica czasu +0 min)\r\n";
    const std::vector<std::string> parts = {
        "Różna wymiana: 1 (odebrana 0, nadana 1)\r\n",
        "Brak w logu korespondenta (2):\r\n"
        "linia 4: QSO: 14025 CW 2026-03-01 1915 Q1AA 599 029 Q3CC 599 010\r\n"
        "  korespondent ma QSO z tobą o 19:26 (linia 3), 11 min różnicy\r\n"
        "linia 5: QSO: 21025 CW 2026-03-01 1200 Q1AA 599 030 Q3CC 599 011\r\n"
        "  korespondent ma QSO z tobą o 12:00 (linia 4), 0 min różnicy, jako PH\r\n",
        "Różna wymiana (1):\r\n"
        "linia 3 (różna wymiana nadana): QSO: 14025 CW 2026-03-01 0700 Q1AA 599 028 Q2BB "
        "599 004\r\n" +
            pair.substr(pair.find("  korespondent")) + "  nadano 028, korespondent zapisał 018\r\n",
        "Inny dodatek do znaku (1):\r\n" + pair +
            "  korespondent zapisał Q1AA/P, twój znak Q1AA\r\n",
    };
    for (const std::string& part : parts) {
        EXPECT_NE(q1aa.find(part), std::string::npos) << part << "\nin:\n" << q1aa;
    }
    const std::string q2bb = ReadFileBytes(folder / "lista raporty/Q2BB.txt");
    for (const std::string_view part : {"  odebrano 018, korespondent nadał 028\r\n",
                                        "  zapisano Q1AA/P, znak korespondenta Q1AA\r\n"}) {
        EXPECT_NE(q2bb.find(part), std::string::npos) << part << "\nin:\n" << q2bb;
    }
}

// Each option changes what a folder of two logs confirms: a QSO five minutes apart, one whose
// modes differ, a repeat ten minutes after the first, a pair at 11:30.
TEST(Cli, TheChecksOptionsDecideWhatMatches) {
    TTempFolder folder;
    // Five QSOs on each side, 10 in all, so one pair is worth 20%. The two at 3550 are ten minutes
    // apart and the last stands outside the period used below.
    folder.Write("q1aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                             "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 001\r\n"
                             "QSO: 7025 CW 2026-03-01 0710 Q1AA 599 002 Q2BB 599 002\r\n"
                             "QSO: 3550 CW 2026-03-01 0720 Q1AA 599 003 Q2BB 599 003\r\n"
                             "QSO: 3550 CW 2026-03-01 0730 Q1AA 599 004 Q2BB 599 004\r\n"
                             "QSO: 21025 CW 2026-03-01 1130 Q1AA 599 005 Q2BB 599 005\r\n");
    // Two entries differ from the other log: the first is five minutes later, and the 7025 one is
    // PH where Q1AA has CW. The other three agree exactly.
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
    // By default the 0720 and 1130 pairs match: 4 of 10. The 0700 and 7025 pairs make 4 not in the
    // log, and the two 0730 entries are repeats. A window of 5 or any mode wins one pair back: 6
    // and 2. A repeat limit of 10 lets the 0730 pair count, 11 does not. The period drops the 1130
    // pair, and the percentage is still taken of 10.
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
        // The folder comes after the options, so --period must stop at its two values and leave
        // the third argument as the folder.
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        args.push_back(folder.Path().string());
        SCOPED_TRACE(c.Counts);
        const TProgramResult result = RunCli(args, folder.Path());
        EXPECT_EQ(result.Status, 0) << result.Err;
        // The total stays at 10 for every option: QSOs that are repeats or outside the period
        // still belong to it and are merely not confirmed.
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
        {{"--check", "--repeat", "-1", path}, "--repeat wymaga liczby minut od 0 do 999999: -1"},
        {{"--check", "--repeat", "pięć", path}, "--repeat wymaga liczby minut"},
        {{"--check", "--repeat", "1000000", path},
         "--repeat wymaga liczby minut od 0 do 999999: 1000000"},
        {{"--check", "--window", "61", path}, "--window musi być od 0 do 60 minut: 61"},
        {{"--check", "--window=", path}, "--window musi być od 0 do 60 minut: "},
        {{"--check", "--period", "2026-03-01T7:00", "2026-03-01T10:59", path},
         "zły czas w --period (RRRR-MM-DDTGG:MM, UTC, lata od 0001 do 6052): 2026-03-01T7:00"},
        {{"--check", "--period", "8000-01-01T00:00", "8000-01-02T00:00", path},
         "zły czas w --period (RRRR-MM-DDTGG:MM, UTC, lata od 0001 do 6052): 8000-01-01T00:00"},
        // Its first days fit the count of minutes, its last ones not.
        {{"--check", "--period", "2026-03-01T07:00", "6053-01-01T00:00", path},
         "lata od 0001 do 6052): 6053-01-01T00:00"},
        {{"--check", "--period", "2026-03-01T07:00", "2026-02-30T10:59", path},
         "zły czas w --period"},
        {{"--check", path, "--period", "2026-03-01T07:00"}, "a --period dwóch"},
        {{"--check", "--period", "2026-03-01T07:00", "2026-03-01T10:59", "--period",
          "2026-03-01T07:00", "2026-03-01T10:59", path},
         "opcja --period podana więcej niż raz"},
        {{"--check", "--window", "3", "--window", "4", path},
         "opcja --window podana więcej niż raz"},
        {{"--check", "--repeat", "3", "--repeat", "3", path},
         "opcja --repeat podana więcej niż raz"},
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

// Calls that make no plain file name: too long for the file system (two that differ only past its
// limit, one of two-byte letters, a band's text of 300 characters), the names Windows keeps for
// its devices, and two calls that differ only in a Polish letter's case. Each report is still
// written, under a name the folder takes on every system, and the run is done.
TEST(Cli, EveryReportGetsANameThatTheFolderTakes) {
    TTempFolder folder;
    const std::string longCall(251, 'Q');
    const auto polish = [](int letters) {
        std::string text;
        for (int i = 0; i < letters; ++i) {
            text += "Ą";
        }
        return text;
    };
#ifdef _WIN32
    // Windows counts a name's characters, but Wine keeps the names on Linux's file system, in
    // 255 bytes: that count is SafeFileNames' own test. Windows takes "SPą7" for "SPĄ7".
    const std::string polishCall = polish(120);
    const std::string polishReport = polishCall;
    const std::string secondCase = "SPą7 (2).txt";
#else
    const std::string polishCall = polish(130);
    const std::string polishReport = polish(125);
    const std::string secondCase = "SPą7.txt";
#endif
    const std::string longBand(300, 'Z');
    const TNames calls = {longCall + "A", longCall + "B", polishCall, "CON.X", "CONIN$",
                          "CONOUT$",      "NUL.TXT",      "LPT1.B",   "PRN.D", "COM¹",
                          "com3",         "SPĄ7",         "SPą7"};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        folder.Write("log" + std::to_string(10 + i) + ".log",
                     "CALLSIGN: " + calls[i] + "\r\nQSO: 14025 CW 2026-03-01 0700 " + calls[i] +
                         " 599 001 Q0XX 599 001\r\n");
    }
    for (const std::string& band : {std::string("144 MHz"), longBand}) {
        folder.Write("q5ee " + band.substr(0, 3) + ".edi",
                     "[REG1TEST;1]\r\nPCall=Q5EE\r\nPBand=" + band +
                         "\r\n[QSORecords;1]\r\n260301;0700;Q0XX;1;59;001;59;001;;;1;;;;\r\n");
    }

    const TProgramResult result =
        RunCli({"--check", "--utf8", "-o", "lista.txt", folder.Path().string()}, folder.Path());

    EXPECT_EQ(result.Status, 0) << result.Err;
    TNames expected = {"COM3-.txt",
                       "COM¹-.txt",
                       "CON-.X.txt",
                       "CONIN$-.txt",
                       "CONOUT$-.txt",
                       "LPT1-.B.txt",
                       "NUL-.TXT.txt",
                       "PRN-.D.txt",
                       std::string(247, 'Q') + " (2).txt",
                       std::string(251, 'Q') + ".txt",
                       "Q5EE 144 MHz.txt",
                       "Q5EE " + std::string(246, 'Z') + ".txt",
                       "SPĄ7.txt",
                       secondCase,
                       polishReport + ".txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(folder / "lista raporty"), expected);
    EXPECT_EQ(NamesIn(folder.Path(), "."), TNames{});
}

// A folder whose whole path is 235 characters long: the reports' private folder and its files lie
// past Windows' old limit of 260 characters, and so does the earlier folder set aside on the
// second run; the reports in place stay within it, for the test to see and remove them.
TEST(Cli, TheReportsAreWrittenInAFolderOfALongPath) {
    const TTempFolder base;
    const std::size_t length = base.Path().native().size();
    ASSERT_LT(length, 230U);
    const std::string name(234 - length, 'k');
    const std::filesystem::path folder = base / name;
    std::filesystem::create_directory(folder);
    ASSERT_EQ(folder.native().size(), 235U);
    base.Write(name + "/q1aa.log",
               "CALLSIGN: Q1AA\r\nQSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q0XX 599 001\r\n");

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const TProgramResult result =
            RunCli({"--check", "-o", "lista.txt", folder.string()}, folder);
        EXPECT_EQ(result.Status, 0) << result.Err;
        EXPECT_EQ(NamesIn(folder),
                  (TNames{"lista kontrola.txt", "lista raporty", "lista.txt", "q1aa.log"}));
        EXPECT_EQ(NamesIn(folder / "lista raporty"), TNames{"Q1AA.txt"});
    }
}

#ifdef _WIN32
// A name that Windows' own file systems never list, but that Wine lists from a Linux folder (and a
// share may): joined as a path, "c:x.log" would be a file of drive C: and "a\b.log" one of the
// folder "a". Only Wine can make such names, through a Linux program it starts.
TEST(Cli, ALogNamedWithAColonOrABackslashIsANameWindowsForbids) {
    using TUnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<TUnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName == nullptr) {
        GTEST_SKIP() << "only Wine makes a file name holding ':' or '\\'";
    }
    // Wine hands a Linux program on to Linux at once: the folder shows when it is done.
    const auto runLinux = [](const std::wstring& command, const std::filesystem::path& folder,
                             std::size_t entries) {
        std::wstring line = command;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process));
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        for (int wait = 0; wait < 500 && NamesIn(folder).size() != entries; ++wait) {
            Sleep(10);
        }
        ASSERT_EQ(NamesIn(folder).size(), entries);
    };
    for (const std::string name : {"c:x.log", "a\\b.log"}) {
        SCOPED_TRACE(name);
        TTempFolder folder;
        folder.Write("q1aa.log", "CALLSIGN: Q1AA\r\n");
        char* unixFolder = unixName(folder.Path().c_str());
        ASSERT_NE(unixFolder, nullptr);
        const std::wstring made = PathFromUtf8(std::string(unixFolder) + "/" + name).native();
        HeapFree(GetProcessHeap(), 0, unixFolder);
        runLinux(L"Z:\\usr\\bin\\touch " + made, folder.Path(), 2);

        const TProgramResult result = RunCli({"-o", "lista.txt", "."}, folder.Path());
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Err, "zestawnik-cli: Nie można otworzyć pliku .\\" + name +
                                  ": nazwa niedozwolona w Windows.\n");
        EXPECT_EQ(NamesIn(folder.Path(), "lista"), TNames{});
        runLinux(L"Z:\\bin\\rm " + made, folder.Path(), 1);
    }
}
#endif

// An EDI log whose first line is misspelt keeps its header: its call takes part in the check, and
// the remark on the head line stays.
TEST(Cli, AnEdiLogWithAMisspeltFirstLineKeepsItsHeader) {
    TTempFolder folder;
    folder.Write("q1aa.edi", "[REGITEST;1]\r\nPCall=Q1AA\r\nPBand=144 MHz\r\n[Remarks]\r\n"
                             "PCall=Q9ZZ\r\n[QSORecords;1]\r\n"
                             "260301;0700;Q2BB;1;59;001;59;001;;JO92BB;1;;;;\r\n");
    folder.Write("q2bb.edi", "[REG1TEST;1]\r\nPCall=Q2BB\r\nPBand=144 MHz\r\n[QSORecords;1]\r\n"
                             "260301;0700;Q1AA;1;59;001;59;001;;JO91AA;1;;;;\r\n");

    const TProgramResult result =
        RunCli({"--check", "-o", "lista.txt", folder.Path().string()}, folder.Path());

    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Err, "Analiza zakończona!\nWyniki zapisane w pliku lista.txt.\n"
                          "Kontrola QSO zapisana w pliku lista kontrola.txt i katalogu lista "
                          "raporty.\n\n"
                          "Sprawdzono 2 logi.\n\n"
                          "Kontrola QSO: 2 QSO w 2 logach, potwierdzone 2 (100,0%), brak w logu 0, "
                          "błędny znak 0, unikalne 0.\n\n"
                          "Uwagi (1):\n"
                          "Log bez nagłówka REG1TEST: q1aa.edi (to może nie być log EDI).\n");
    EXPECT_EQ(ReadFileBytes(folder / "lista.txt"), "Q1AA       \r\nQ2BB       \r\n");
}

// Files with no call and no QSO line are no entrants, though the list's report names them; a QSO
// line with a frequency in no band, or with the log's own call, is unreadable, and its report says
// why.
TEST(Cli, OnlyLogsAreEntrantsAndTheirLinesTheCheckCannotUseSayWhy) {
    TTempFolder folder;
    folder.Write("q1aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                             "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 001\r\n"
                             "QSO: FOO CW 2026-03-01 0705 Q1AA 599 002 Q2BB 599 002\r\n"
                             "QSO: 14025 CW 2026-03-01 0710 Q1AA 599 003 Q1AA 599 003\r\n"
                             "END-OF-LOG:\r\n");
    folder.Write("q2bb.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q2BB\r\n"
                             "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 001 Q1AA 599 001\r\n"
                             "QSO: FOO CW 2026-03-01 0705 Q2BB 599 002 Q1AA 599 002\r\n"
                             "END-OF-LOG:\r\n");
    folder.Write("bom.log", "\xEF\xBB\xBF");
    folder.Write("notatki.log", "Notatki organizatora\r\n");

    const TProgramResult result =
        RunCli({"--check", "--utf8", "-o", "lista.txt", folder.Path().string()}, folder.Path());

    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Err.find("Pusty plik: bom.log.\nLog bez znaku: notatki.log.\n"),
              std::string::npos)
        << result.Err;
    EXPECT_EQ(NamesIn(folder / "lista raporty"), (TNames{"Q1AA.txt", "Q2BB.txt"}));
    const std::string table = ReadFileBytes(folder / "lista kontrola.txt");
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3) << table;
    EXPECT_NE(ReadFileBytes(folder / "lista raporty/Q1AA.txt")
                  .find("Nieczytelne linie (2):\r\n"
                        "linia 4 (częstotliwość FOO poza pasmami): "
                        "QSO: FOO CW 2026-03-01 0705 Q1AA 599 002 Q2BB 599 002\r\n"
                        "linia 5 (QSO z własnym znakiem): "
                        "QSO: 14025 CW 2026-03-01 0710 Q1AA 599 003 Q1AA 599 003\r\n"),
              std::string::npos)
        << ReadFileBytes(folder / "lista raporty/Q1AA.txt");
}

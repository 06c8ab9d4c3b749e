// SPDX-License-Identifier: GPL-3.0-or-later

#include "crosscheck/CheckFiles.h"
#include "CheckFolder.h"
#include "CodePageLogs.h"
#include "EntryTimes.h"
#include "FolderNames.h"
#include "LogFile.h"
#include "SystemProbes.h"
#include "TempFolder.h"
#include "TextHelpers.h"
#include "crosscheck/CheckTexts.h"
#include "crosscheck/EntrantReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A log saved as UTF-16 is read as the run reads it, decoded: its QSOs confirm and are confirmed,
// and its report quotes its lines as text.
TEST(Utf16Log, ItsQsosAreCheckedAsAnyOthers) {
    const TTempFolder folder;
    folder.Write("q1aa.log",
                 Utf16LittleEndian("START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                                   "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 004\r\n"
                                   "QSO: 14025 CW 2026-03-01 0710 Q1AA 599 002 Q3CC 599 009\r\n"
                                   "END-OF-LOG:\r\n"));
    folder.Write("q2bb.log", "CALLSIGN: Q2BB\r\n"
                             "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 004 Q1AA 599 001\r\n");
    const std::vector<std::string> names = {"q1aa.log", "q2bb.log"};
    std::vector<char> buffer(LogReadBufferSize);
    const auto readLog = [&](std::size_t log, const std::function<void(std::string_view)>& onLine) {
        return ReadLogLines(folder / names[log], buffer, onLine);
    };
    TCheckInput input;
    for (std::size_t log = 0; log < names.size(); ++log) {
        TLogQsos qsos;
        std::string call;
        const TLogLinesRead read = readLog(log, [&](std::string_view line) {
            if (line.starts_with("CALLSIGN:")) {
                call = RemoveAllSpaces(ValueAfterColon(line));
            }
            qsos.Take(line);
        });
        input.AddLog(names[log], call, qsos, read.CodePage);
    }
    input.Finish();
    const TCheckResult result = CrossCheck(input, {});
    EXPECT_EQ(Statuses(input, result, 0), (std::vector<std::string>{"potwierdzone", "unikalny"}));
    EXPECT_EQ(Statuses(input, result, 1), std::vector<std::string>{"potwierdzone"});
    const TReportLines lines = GatherReportLines(
        input, ReportedQsos(input, result),
        [&](std::size_t log, const std::function<void(std::string_view)>& onLine) {
            readLog(log, onLine);
        });
    const std::string report = EntrantReport(input, result, 0, lines);
    EXPECT_NE(report.find("Unikalne (1):\r\n"
                          "linia 4: QSO: 14025 CW 2026-03-01 0710 Q1AA 599 002 Q3CC 599 009\r\n"),
              std::string::npos)
        << report;
}

TEST(CheckFiles, NamedAfterTheList) {
    const TCheckFiles files = CheckFilesFor("/zawody/zestawnik 21.12.2026.txt");
    EXPECT_EQ(files.Table, "/zawody/zestawnik 21.12.2026 kontrola.txt");
    EXPECT_EQ(files.Reports, "/zawody/zestawnik 21.12.2026 raporty");
    EXPECT_EQ(CheckFilesFor("wyniki.txt").Table, "wyniki kontrola.txt");
    EXPECT_EQ(CheckFilesFor("lista").Reports, "lista raporty");
}

TEST(CheckFiles, TheTableAndAReportOfEachCheckedLogAreWrittenWhenCommitted) {
    const TTempFolder folder;
    const TCheckInput input = CheckInputOf({
        {"a.log", "Q1AA/P", {Qso("0700", "Q1AA/P", "Q2BB")}},
        {"b.log", "Q2BB", {Qso("0700", "Q2BB", "Q1AA")}},
    });
    const TCheckResult result = CrossCheck(input, {});
    const TCheckFiles files = CheckFilesFor(folder / "lista.txt");
    const auto noLines = [](std::size_t, const std::function<void(std::string_view)>&) {};
    {
        const auto table = WriteCheckTable(files.Table, input, result);
        const auto reports = WriteReportFolder(files.Reports, input, result, noLines);
        // Nothing is in place before the commits, only the hidden temporary ones.
        for (const std::string& name : NamesIn(folder.Path())) {
            EXPECT_TRUE(name.starts_with(".zestawnik-")) << name;
        }
        reports->Commit();
        table->Commit();
    }
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::vector<std::string>{"lista kontrola.txt", "lista raporty"}));
    EXPECT_EQ(NamesIn(folder / "lista raporty"),
              (std::vector<std::string>{"Q1AA-P.txt", "Q2BB.txt"}));
    EXPECT_EQ(ReadFileBytes(folder / "lista kontrola.txt"), CheckTable(input, result));
}

// A folder of reports that a killed run left goes with the next run's reports after an hour: its
// private folder (before or after its files became readable by others), or the earlier folder it
// had set aside or swapped out, holding only reports. Whatever holds anything else, or is newer,
// or may be written by others, stays.
TEST(CheckFiles, FoldersOfReportsThatKilledRunsLeftGoAfterAnHour) {
    const TTempFolder folder;
    const auto made = [&](const char* name, std::vector<const char*> files) {
        fs::create_directory(folder / name);
        fs::permissions(folder / name, fs::perms::owner_all);
        for (const char* file : files) {
            folder.Write(std::string(name) + "/" + file, "left");
        }
    };
    made(".zestawnik-aB3xYz", {"Q1AA.txt", "Q2BB-P.txt"});
    made(".zestawnik-0123456789abcdef", {"Q9ZZ.txt"});
    made(".zestawnik-Q9q9Q9", {});
    made(".zestawnik-Both12", {"Q1AA.txt", "uwagi.doc"});
    made(".zestawnik-Wb1234", {"zestawnik.xlsx"});
    made(".zestawnik-aB3xY", {"Q1AA.txt"});
    made("zestawnik-aB3xYz", {"Q1AA.txt"});
    std::vector<std::string> kept = {".zestawnik-Both12", ".zestawnik-NoW123", ".zestawnik-Wb1234",
                                     ".zestawnik-aB3xY"};
    if (Lacking({TCapability::PosixRights}).empty()) {
        made(".zestawnik-Open12", {"Q1AA.txt"});
        fs::permissions(folder / ".zestawnik-Open12",
                        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec,
                        fs::perm_options::add);
        made(".zestawnik-Writ12", {"Q1AA.txt"});
        fs::permissions(folder / ".zestawnik-Writ12", fs::perms::group_all, fs::perm_options::add);
        kept.push_back(".zestawnik-Writ12");
    }
    for (const std::string& name : NamesIn(folder.Path())) {
        MakeOlder(folder / name, std::chrono::hours(2));
    }
    // Another run's, still being written.
    made(".zestawnik-NoW123", {"Q1AA.txt"});
    const TCheckInput input = CheckInputOf({{"a.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BB")}}});
    const TCheckResult result = CrossCheck(input, {});
    const auto noLines = [](std::size_t, const std::function<void(std::string_view)>&) {};

    WriteReportFolder(folder / "raporty", input, result, noLines)->Commit();

    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(NamesIn(folder.Path(), ".zestawnik-"), kept);
    EXPECT_EQ(ReadFileBytes(folder / ".zestawnik-Both12/uwagi.doc"), "left");
    EXPECT_TRUE(fs::exists(folder / "zestawnik-aB3xYz/Q1AA.txt"));
    EXPECT_EQ(NamesIn(folder / "raporty"), std::vector<std::string>{"Q1AA.txt"});
}

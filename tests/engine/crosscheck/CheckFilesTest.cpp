// SPDX-License-Identifier: GPL-3.0-or-later

#include "crosscheck/CheckFiles.h"
#include "CheckFolder.h"
#include "CodePageLogs.h"
#include "EntryTimes.h"
#include "FolderNames.h"
#include "LogFile.h"
#include "RunFailure.h"
#include "SystemProbes.h"
#include "TempFolder.h"
#include "TestRequest.h"
#include "TextHelpers.h"
#include "Utf8Path.h"
#include "crosscheck/CheckTexts.h"
#include "crosscheck/EntrantReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

// The reports quote each line read again from its log where it was first read, whatever the log's
// line ends, byte-order mark or UTF-16: a log's own line, and its line under its partner's QSO. A
// line longer than 255 bytes is quoted cut there with "…", in UTF-8 before the character that
// byte is in.
TEST(CheckFiles, ReportsQuoteTheLinesOfTheLogsAsTheyWereRead) {
    const std::string own = "QSO: 14025 CW 2026-03-01 0710 Q2BB 599 005 Q9ZZ 599 001";
    const std::string partner = "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 004 Q1AA 599 001";
    const std::string longLine = own + " " + std::string(300, 'X');
    std::string polish = own + " ";
    while (polish.size() < 254) {
        polish += 'x';
    }
    polish += "żółw";
    const auto lines = [&](const char* end, const std::string& ownLine) {
        return std::string("START-OF-LOG: 3.0") + end + "CALLSIGN: Q2BB" + end + partner + end +
               ownLine + end + "END-OF-LOG:" + end;
    };
    struct TCase {
        const char* Name;
        std::string Log;
        std::string Quoted; // the own line as its report quotes it
    };
    const TCase cases[] = {
        {"CR LF", lines("\r\n", own), own},
        {"LF", lines("\n", own), own},
        {"CR", lines("\r", own), own},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + lines("\n", own), own},
        {"UTF-16", Utf16LittleEndian(lines("\r\n", own)), own},
        {"Ctrl-Z", "CALLSIGN: Q2BB\r\n" + partner + "\r\n" + own + "\x1A" + "QSO: left", own},
        {"a long line", lines("\r\n", longLine), longLine.substr(0, 255) + "…"},
        {"a long UTF-8 line", lines("\r\n", polish), polish.substr(0, 254) + "…"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTempFolder folder;
        folder.Write("q1aa.log", "CALLSIGN: Q1AA\r\n"
                                 "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 005\r\n");
        folder.Write("q2bb.log", c.Log);
        TRunRequest request = TestRequest(folder.Path(), {.Utf8 = true});
        request.Check = TCheckRequest{};

        RunWithoutProgress(request);

        const fs::path reports = CheckFilesFor(DefaultListFile(request)).Reports;
        const std::string ownReport = ReadFileBytes(reports / "Q2BB.txt");
        EXPECT_NE(ownReport.find(": " + c.Quoted + "\r\n"), std::string::npos) << ownReport;
        const std::string partnerReport = ReadFileBytes(reports / "Q1AA.txt");
        EXPECT_NE(partnerReport.find(": " + partner + " ("), std::string::npos) << partnerReport;
    }
}

// Changes a log once the run has read it: when it reaches the next entry, the log's reading done.
class TLogChanger : public TRunProgress {
public:
    explicit TLogChanger(std::function<void()> change) : Change(std::move(change)) {}
    void Reach(std::size_t entry) override {
        if (entry == 1) {
            Change();
        }
    }

private:
    std::function<void()> Change;
};

// A log replaced by another file (its lines shifted, "577" for "599") or written anew once it was
// read fails the run, naming it, when its report's lines would be read again: no report quotes
// lines of a file the check did not read. Nothing is written.
TEST(CheckFiles, ALogChangedDuringTheCheckFailsTheRun) {
    const std::string log = "CALLSIGN: Q1AA\r\n"
                            "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q9ZZ 599 001\r\n";
    const std::string changed = "CALLSIGN: Q1AA\r\nSOAPBOX: x\r\nSOAPBOX: y\r\n"
                                "QSO: 14025 CW 2026-03-01 0700 Q1AA 577 001 Q9ZZ 577 001\r\n";
    struct TCase {
        const char* Name;
        std::function<void(const TTempFolder&)> Change;
    };
    const TCase cases[] = {
        {"replaced",
         [&](const TTempFolder& folder) {
             folder.Write("nowy", changed);
             fs::rename(folder / "nowy", folder / "a.log");
         }},
        {"written anew", [&](const TTempFolder& folder) { folder.Write("a.log", changed); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTempFolder folder;
        folder.Write("a.log", log);
        folder.Write("b.log", "CALLSIGN: Q2BB\r\n");
        TRunRequest request = TestRequest(folder.Path());
        request.Check = TCheckRequest{};
        // Read on the caller's thread alone, so that a.log is read before b.log is reached.
        request.ReadingJobs = 1;
        TLogChanger changer([&] { c.Change(folder); });

        EXPECT_EQ(RunFailure(request, changer),
                  "Log " + PathToUtf8(folder / "a.log") + " zmienił się w trakcie kontroli.");
        EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.log", "b.log"}));
    }
}

TEST(CheckFiles, NamedAfterTheList) {
    // Only the last extension is cut, so the dots of the date stay: "zestawnik 21.12.2026.txt"
    // gives "zestawnik 21.12.2026" and then the ending.
    const TCheckFiles files = CheckFilesFor("/zawody/zestawnik 21.12.2026.txt");
    EXPECT_EQ(files.Table, "/zawody/zestawnik 21.12.2026 kontrola.txt");
    EXPECT_EQ(files.Reports, "/zawody/zestawnik 21.12.2026 raporty");
    EXPECT_EQ(CheckFilesFor("wyniki.txt").Table, "wyniki kontrola.txt");
    // A list name without an extension is used whole.
    EXPECT_EQ(CheckFilesFor("lista").Reports, "lista raporty");
}

TEST(CheckFiles, TheTableAndAReportOfEachCheckedLogAreWrittenWhenCommitted) {
    const TTempFolder folder;
    const std::vector<TTestLog> logs = {
        {"a.log", "Q1AA/P", {Qso("0700", "Q1AA/P", "Q2BB")}},
        {"b.log", "Q2BB", {Qso("0700", "Q2BB", "Q1AA")}},
    };
    const TCheckInput input = CheckInputOf(logs);
    const TCheckResult result = CrossCheck(input, {});
    const TCheckFiles files = CheckFilesFor(folder / "lista.txt");
    {
        const auto table = WriteCheckTable(files.Table, input, result);
        const auto reports = WriteReportFolder(files.Reports, input, result,
                                               [&] { return QuotedLinesOf(logs, input); });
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
    const std::vector<TTestLog> logs = {{"a.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BB")}}};
    const TCheckInput input = CheckInputOf(logs);
    const TCheckResult result = CrossCheck(input, {});

    WriteReportFolder(folder / "raporty", input, result, [&] {
        return QuotedLinesOf(logs, input);
    })->Commit();

    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(NamesIn(folder.Path(), ".zestawnik-"), kept);
    EXPECT_EQ(ReadFileBytes(folder / ".zestawnik-Both12/uwagi.doc"), "left");
    EXPECT_TRUE(fs::exists(folder / "zestawnik-aB3xYz/Q1AA.txt"));
    EXPECT_EQ(NamesIn(folder / "raporty"), std::vector<std::string>{"Q1AA.txt"});
}

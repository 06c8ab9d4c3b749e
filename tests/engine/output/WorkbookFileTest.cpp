// SPDX-License-Identifier: GPL-3.0-or-later

// The workbook beside the list: written through the front end's writer to a hidden temporary file
// and put in its place before the list; what a failure at each step leaves; leftovers of killed
// runs.

#include "FolderNames.h"
#include "RecordingProgress.h"
#include "RunFailure.h"
#include "RunList.h"
#include "SystemProbes.h"
#include "TempFolder.h"
#include "TestRequest.h"
#include "Unprivileged.h"
#include "WorkbookWriter.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

using TNames = std::vector<std::string>;

constexpr std::string_view EarlierList = "Q9ZZ       \r\n";
constexpr std::string_view EarlierWorkbook = "earlier workbook";
constexpr const char* ListName = "zestawnik 20.12.2026.txt";
constexpr const char* WorkbookName = "zestawnik 20.12.2026.xlsx";

// Writes the call signs it is given, one a line, and notes the hidden entries beside the target
// while it writes, with their rights; or fails with its reason. BeforeWrite, when set, runs first.
class TFakeWorkbook : public TWorkbookWriter {
public:
    explicit TFakeWorkbook(fs::path targetFolder) : TargetFolder(std::move(targetFolder)) {}

    std::error_code Write(const fs::path& file, const TParticipantTable& table,
                          const std::vector<TRemark>&) const override {
        for (const std::string& name : NamesIn(TargetFolder, ".")) {
            HiddenEntries.push_back(name);
            HiddenRights.push_back(fs::symlink_status(TargetFolder / name).permissions());
        }
        if (BeforeWrite) {
            BeforeWrite();
        }
        if (Failure) {
            return Failure;
        }
        std::string text;
        for (const TParticipant& row : table.Rows) {
            text += row.Fields[colCallSign] + "\n";
        }
        std::ofstream(file, std::ios::binary) << text;
        return {};
    }

    fs::path TargetFolder;
    std::error_code Failure;
    std::function<void()> BeforeWrite;
    mutable TNames HiddenEntries;
    mutable std::vector<fs::perms> HiddenRights;
};

// A folder of one log, with the list and the workbook an earlier run wrote.
struct TWorkbookRun {
    TWorkbookRun() {
        fs::create_directory(Logs);
        Root.Write("logs/a.log", "CALLSIGN: Q1AA\r\n");
        Root.Write(std::string("logs/") + ListName, EarlierList);
        Root.Write(std::string("logs/") + WorkbookName, EarlierWorkbook);
        Request.Target.Workbook = &Writer;
    }

    TTempFolder Root;
    fs::path Logs = Root / "logs";
    TRunRequest Request = TestRequest(Logs);
    TRecordingProgress Progress;
    TFakeWorkbook Writer{Logs};
};

} // namespace

// Inside a folder only the run's user may enter, no one else can swap the workbook for a link
// between its writing and its rename.
TEST(WorkbookFile, IsWrittenInAPrivateFolderBesideItAndNamedInTheResult) {
    TWorkbookRun run;

    const TRunResult result = RunWithoutProgress(run.Request);

    EXPECT_EQ(ReadFileBytes(run.Logs / WorkbookName), "Q1AA\n");
    EXPECT_EQ(ReadFileBytes(run.Logs / ListName), "Q1AA       \r\n");
    ASSERT_EQ(run.Writer.HiddenEntries.size(), 1U);
    EXPECT_TRUE(run.Writer.HiddenEntries[0].starts_with(".zestawnik-"));
    EXPECT_EQ(run.Writer.HiddenEntries[0].size(), 17U);
    EXPECT_EQ(run.Writer.HiddenRights[0], fs::perms::owner_all);
    EXPECT_EQ(NamesIn(run.Logs, "."), TNames{});
    EXPECT_EQ(result.WorkbookName, WorkbookName);

    // A chosen name is named as given, wherever the list goes.
    TWorkbookRun chosen;
    chosen.Request.Target.StandardOutput = true;
    chosen.Request.Target.WorkbookFile = chosen.Root / "arkusz.xlsx";
    chosen.Writer.TargetFolder = chosen.Root.Path();
    testing::internal::CaptureStdout();
    const TRunResult chosenResult = RunWithoutProgress(chosen.Request);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Q1AA       \r\n");
    EXPECT_EQ(ReadFileBytes(chosen.Root / "arkusz.xlsx"), "Q1AA\n");
    EXPECT_EQ(ReadFileBytes(chosen.Logs / WorkbookName), EarlierWorkbook);
    EXPECT_EQ(chosenResult.WorkbookName, (chosen.Root / "arkusz.xlsx").string());
    EXPECT_EQ(TemporaryFilesIn(chosen.Root.Path()), TNames{});
}

// Another user who may write to the target's folder can move the private folder away as soon as
// it is made and put a link at its name: the workbook is still written into the folder made, never
// where the link leads.
TEST(WorkbookFile, APrivateFolderMovedAwayLeadsTheWorkbookNowhereElse) {
    // The folder is held by its descriptor, which /proc names.
    if (const std::string lacking = Lacking({TCapability::SymbolicLinks, TCapability::ProcFiles});
        !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    TWorkbookRun run;
    fs::create_directory(run.Root / "elsewhere");
    run.Root.Write("elsewhere/zestawnik.xlsx", "someone else's");
    run.Writer.BeforeWrite = [&run] {
        const fs::path folder = run.Logs / NamesIn(run.Logs, ".zestawnik-").at(0);
        fs::rename(folder, run.Logs / ".moved");
        fs::create_directory_symlink(run.Root / "elsewhere", folder);
    };

    RunWithoutProgress(run.Request);

    EXPECT_EQ(ReadFileBytes(run.Root / "elsewhere" / "zestawnik.xlsx"), "someone else's");
    EXPECT_FALSE(fs::is_symlink(run.Logs / WorkbookName));
    EXPECT_EQ(ReadFileBytes(run.Logs / WorkbookName), "Q1AA\n");
    EXPECT_EQ(ReadFileBytes(run.Logs / ListName), "Q1AA       \r\n");
}

TEST(WorkbookFile, AFailureBeforeItsRenameKeepsBothEarlierFiles) {
    constexpr fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::others_read | fs::perms::others_exec;
    struct TCase {
        const char* Name;
        std::function<void(TWorkbookRun&)> Prepare;
        std::string_view Message; // after the root folder's path
        bool Unprivileged = false;
    };
    const TCase cases[] = {
        {"folder at the workbook's name",
         [](TWorkbookRun& run) {
             fs::remove(run.Logs / WorkbookName);
             fs::create_directory(run.Logs / WorkbookName);
             run.Root.Write(std::string("logs/") + WorkbookName + "/inside", EarlierWorkbook);
         },
         "Nie można zapisać pliku {}/logs/zestawnik 20.12.2026.xlsx: jest katalogiem."},
        {"writer that fails",
         [](TWorkbookRun& run) {
             run.Writer.Failure = std::make_error_code(std::errc::no_space_on_device);
         },
         "Nie można zapisać pliku {}/logs/zestawnik 20.12.2026.xlsx: brak miejsca na dysku."},
        // Found before any log is read: it would have replaced the log.
        {"chosen workbook that is one of the logs",
         [](TWorkbookRun& run) {
             run.Root.Write("logs/b.log.xlsx", EarlierWorkbook);
             run.Request.Target.WorkbookFile = run.Logs / "b.log.xlsx";
         },
         "Nie można zapisać pliku {}/logs/b.log.xlsx: to jeden z czytanych logów."},
        {"chosen workbook in a missing folder",
         [](TWorkbookRun& run) {
             run.Request.Target.WorkbookFile = run.Root / "missing" / "a.xlsx";
         },
         "Nie można zapisać pliku {}/missing/a.xlsx: nie ma takiego pliku ani katalogu."},
        {"chosen workbook in a read-only folder",
         [readOnly](TWorkbookRun& run) {
             fs::create_directory(run.Root / "read-only");
             run.Root.Write("read-only/a.xlsx", EarlierWorkbook);
             fs::permissions(run.Root / "read-only", readOnly);
             // The list itself can be written.
             fs::permissions(run.Logs, fs::perms::all);
             run.Request.Target.WorkbookFile = run.Root / "read-only" / "a.xlsx";
         },
         "Nie można zapisać pliku {}/read-only/a.xlsx: brak uprawnień.", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TWorkbookRun run;
        c.Prepare(run);

        const auto failure = [&] { return RunFailure(run.Request, run.Progress); };
        std::string expected(c.Message);
        expected.replace(expected.find("{}"), 2, run.Root.Path().string());
        EXPECT_EQ(c.Unprivileged ? RunUnprivileged(failure) : failure(), expected);

        EXPECT_EQ(ReadFileBytes(run.Logs / ListName), EarlierList);
        const fs::path workbook = run.Request.Target.WorkbookFile.empty()
                                      ? run.Logs / WorkbookName
                                      : run.Request.Target.WorkbookFile;
        for (const fs::path& kept : {run.Logs / WorkbookName, workbook}) {
            if (fs::is_directory(kept)) {
                EXPECT_EQ(ReadFileBytes(kept / "inside"), EarlierWorkbook);
            } else if (fs::exists(kept.parent_path())) {
                EXPECT_EQ(ReadFileBytes(kept), EarlierWorkbook);
            }
        }
        EXPECT_EQ(NamesIn(run.Logs, "."), TNames{});
        if (fs::exists(workbook.parent_path())) {
            EXPECT_EQ(NamesIn(workbook.parent_path(), "."), TNames{});
        }
    }
}

// What goes to standard output cannot be taken back: the list goes out only once the workbook is
// in place.
TEST(WorkbookFile, AListOnStandardOutputGoesOutOnlyAfterTheWorkbook) {
    TWorkbookRun run;
    run.Request.Target.StandardOutput = true;
    run.Writer.Failure = std::make_error_code(std::errc::no_space_on_device);

    testing::internal::CaptureStdout();
    const std::string failure = RunFailure(run.Request, run.Progress);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    EXPECT_EQ(failure, "Nie można zapisać pliku " + (run.Logs / WorkbookName).string() +
                           ": brak miejsca na dysku.");
    EXPECT_EQ(ReadFileBytes(run.Logs / WorkbookName), EarlierWorkbook);
}

TEST(WorkbookFile, AListThatFailsAfterItSaysTheWorkbookIsWritten) {
    TWorkbookRun run;
    run.Request.Target.File = run.Root / "lista.txt";
    // A folder at the list's name from the start would stop the run before any log is read; one
    // that appears while the run reads makes only the list's rename fail.
    run.Progress.BeforeReading = [&] { fs::create_directory(run.Root / "lista.txt"); };

    EXPECT_EQ(RunFailure(run.Request, run.Progress),
              "Nie można zapisać pliku " + (run.Root / "lista.txt").string() +
                  ": jest katalogiem. Arkusz został już zapisany w pliku " + WorkbookName + ".");
    EXPECT_EQ(ReadFileBytes(run.Logs / WorkbookName), "Q1AA\n");
    EXPECT_EQ(TemporaryFilesIn(run.Root.Path()), TNames{});
    EXPECT_EQ(TemporaryFilesIn(run.Logs), TNames{});
}

TEST(WorkbookFile, TemporaryWorkbooksOfKilledRunsGoAfterAnHour) {
    TWorkbookRun run;
    const auto twoHoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    const TNames old = {".zestawnik-0123456789abcdef.xlsx", ".zestawnik-0123456789abcdef.tmp",
                        ".zestawnik-0123456789ABCDEF.xlsx", ".zestawnik-0123.xlsx",
                        "zestawnik-0123456789abcdef.xlsx"};
    for (const std::string& name : old) {
        run.Root.Write("logs/" + name, "left");
        fs::last_write_time(run.Logs / name, twoHoursAgo);
    }
    // Private folders, only their user may enter them: one with its workbook, one empty, one of a
    // name no run makes, one holding what no run leaves there.
    for (const char* folder :
         {".zestawnik-aB3xYz", ".zestawnik-Q9q9Q9", ".zestawnik-aB3xY", ".zestawnik-Zz0Zz0"}) {
        fs::create_directory(run.Logs / folder);
        fs::permissions(run.Logs / folder, fs::perms::owner_all);
    }
    run.Root.Write("logs/.zestawnik-aB3xYz/zestawnik.xlsx", "left");
    run.Root.Write("logs/.zestawnik-Zz0Zz0/other.txt", "not ours");
    for (const char* folder :
         {".zestawnik-aB3xYz", ".zestawnik-Q9q9Q9", ".zestawnik-aB3xY", ".zestawnik-Zz0Zz0"}) {
        fs::last_write_time(run.Logs / folder, twoHoursAgo);
    }
    // Another run's, still being written.
    run.Root.Write("logs/.zestawnik-fedcba9876543210.xlsx", "in use");
    fs::create_directory(run.Logs / ".zestawnik-NoW123");

    RunWithoutProgress(run.Request);

    EXPECT_EQ(NamesIn(run.Logs, ".zestawnik-"),
              (TNames{".zestawnik-0123.xlsx", ".zestawnik-0123456789ABCDEF.xlsx",
                      ".zestawnik-0123456789abcdef.tmp", ".zestawnik-NoW123", ".zestawnik-Zz0Zz0",
                      ".zestawnik-aB3xY", ".zestawnik-fedcba9876543210.xlsx"}));
    EXPECT_EQ(ReadFileBytes(run.Logs / ".zestawnik-Zz0Zz0" / "other.txt"), "not ours");
    EXPECT_TRUE(fs::exists(run.Logs / "zestawnik-0123456789abcdef.xlsx"));
}

// What looks like a killed run's leftover but is not what a run leaves stays, whatever its age: a
// private folder that holds something else too, that others may enter, or that is another user's;
// a link at such a name; another user's hidden workbook.
TEST(WorkbookFile, LeftoversThatNoRunOfThisUserLeftStay) {
    if (const std::string lacking = Lacking({TCapability::SymbolicLinks, TCapability::PosixRights});
        !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    TWorkbookRun run;
    fs::create_directory(run.Root / "elsewhere");
    run.Root.Write("elsewhere/zestawnik.xlsx", "elsewhere");
    for (const char* folder : {".zestawnik-Both12", ".zestawnik-Open12", ".zestawnik-Thei12"}) {
        fs::create_directory(run.Logs / folder);
        fs::permissions(run.Logs / folder, fs::perms::owner_all);
        run.Root.Write(std::string("logs/") + folder + "/zestawnik.xlsx", "kept");
    }
    run.Root.Write("logs/.zestawnik-Both12/other.txt", "kept");
    fs::permissions(run.Logs / ".zestawnik-Open12",
                    fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::add);
    fs::create_directory_symlink(run.Root / "elsewhere", run.Logs / ".zestawnik-Link12");
    fs::create_symlink(run.Root / "elsewhere" / "zestawnik.xlsx",
                       run.Logs / ".zestawnik-fedcba9876543210.xlsx");
    run.Root.Write("logs/.zestawnik-0123456789abcdef.xlsx", "kept");
    TNames kept = {".zestawnik-0123456789abcdef.xlsx",
                   ".zestawnik-Both12",
                   ".zestawnik-Link12",
                   ".zestawnik-Open12",
                   ".zestawnik-Thei12",
                   ".zestawnik-fedcba9876543210.xlsx"};
    // Only root can give a folder to another user; for anyone else these two are the run's own.
#ifdef _WIN32
    const bool root = false;
#else
    const bool root = ::geteuid() == 0;
    if (root) {
        constexpr uid_t nobody = 65534;
        for (const char* name : {".zestawnik-Thei12", ".zestawnik-Thei12/zestawnik.xlsx",
                                 ".zestawnik-0123456789abcdef.xlsx"}) {
            ASSERT_EQ(::lchown((run.Logs / name).c_str(), nobody, nobody), 0);
        }
    }
#endif
    if (!root) {
        std::erase(kept, ".zestawnik-Thei12");
        std::erase(kept, ".zestawnik-0123456789abcdef.xlsx");
    }
    const auto twoHoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const std::string& name : NamesIn(run.Logs, ".zestawnik-")) {
        fs::last_write_time(run.Logs / name, twoHoursAgo);
    }
    fs::last_write_time(run.Root / "elsewhere", twoHoursAgo);

    RunWithoutProgress(run.Request);

    EXPECT_EQ(NamesIn(run.Logs, ".zestawnik-"), kept);
    EXPECT_EQ(ReadFileBytes(run.Root / "elsewhere" / "zestawnik.xlsx"), "elsewhere");
    EXPECT_EQ(ReadFileBytes(run.Logs / ".zestawnik-Both12" / "zestawnik.xlsx"), "kept");
    EXPECT_EQ(ReadFileBytes(run.Logs / ".zestawnik-Open12" / "zestawnik.xlsx"), "kept");
    if (root) {
        EXPECT_EQ(ReadFileBytes(run.Logs / ".zestawnik-Thei12" / "zestawnik.xlsx"), "kept");
    }
}

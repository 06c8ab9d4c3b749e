// SPDX-License-Identifier: GPL-3.0-or-later

// The workbook beside the list: written through the front end's writer to a hidden temporary file
// and put in its place before the list; what a failure at each step leaves; leftovers of killed
// runs.

#include "FolderNames.h"
#include "RecordingProgress.h"
#include "RunFailure.h"
#include "RunList.h"
#include "TempFolder.h"
#include "TestRequest.h"
#include "Unprivileged.h"
#include "WorkbookWriter.h"

#include <gtest/gtest.h>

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

// Writes the call signs it is given, one a line, and notes where and the rights of the folder it
// writes in; or fails with its reason.
class TFakeWorkbook : public TWorkbookWriter {
public:
    std::error_code Write(const fs::path& file, const TParticipantTable& table,
                          const std::vector<TRemark>&) const override {
        Files.push_back(file);
        FolderRights.push_back(fs::status(file.parent_path()).permissions());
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

    std::error_code Failure;
    mutable std::vector<fs::path> Files;
    mutable std::vector<fs::perms> FolderRights;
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
    TFakeWorkbook Writer;
};

} // namespace

// Inside a folder only the run's user may enter, no one else can swap the workbook for a link
// between its writing and its rename.
TEST(WorkbookFile, IsWrittenInAPrivateFolderBesideItAndNamedInTheResult) {
    TWorkbookRun run;

    const TRunResult result = RunWithoutProgress(run.Request);

    EXPECT_EQ(ReadFileBytes(run.Logs / WorkbookName), "Q1AA\n");
    EXPECT_EQ(ReadFileBytes(run.Logs / ListName), "Q1AA       \r\n");
    ASSERT_EQ(run.Writer.Files.size(), 1U);
    const fs::path privateFolder = run.Writer.Files[0].parent_path();
    EXPECT_EQ(privateFolder.parent_path(), run.Logs);
    EXPECT_TRUE(privateFolder.filename().string().starts_with(".zestawnik-"));
    EXPECT_EQ(privateFolder.filename().string().size(), 17U);
    EXPECT_EQ(run.Writer.FolderRights[0], fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(privateFolder));
    EXPECT_EQ(NamesIn(run.Logs, "."), TNames{});
    EXPECT_EQ(result.WorkbookName, WorkbookName);

    // A chosen name is named as given, wherever the list goes.
    TWorkbookRun chosen;
    chosen.Request.Target.StandardOutput = true;
    chosen.Request.Target.WorkbookFile = chosen.Root / "arkusz.xlsx";
    testing::internal::CaptureStdout();
    const TRunResult chosenResult = RunWithoutProgress(chosen.Request);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Q1AA       \r\n");
    EXPECT_EQ(ReadFileBytes(chosen.Root / "arkusz.xlsx"), "Q1AA\n");
    EXPECT_EQ(ReadFileBytes(chosen.Logs / WorkbookName), EarlierWorkbook);
    EXPECT_EQ(chosenResult.WorkbookName, (chosen.Root / "arkusz.xlsx").string());
    EXPECT_EQ(TemporaryFilesIn(chosen.Root.Path()), TNames{});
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
         "Nie można utworzyć pliku {}/missing/a.xlsx: nie ma takiego pliku ani katalogu."},
        {"chosen workbook in a read-only folder",
         [readOnly](TWorkbookRun& run) {
             fs::create_directory(run.Root / "read-only");
             run.Root.Write("read-only/a.xlsx", EarlierWorkbook);
             fs::permissions(run.Root / "read-only", readOnly);
             // The list itself can be written.
             fs::permissions(run.Logs, fs::perms::all);
             run.Request.Target.WorkbookFile = run.Root / "read-only" / "a.xlsx";
         },
         "Nie można utworzyć pliku {}/read-only/a.xlsx: brak uprawnień.", true},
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
    // Private folders: one with its workbook, one empty, one of a name no run makes, one holding
    // what no run leaves there.
    for (const char* folder :
         {".zestawnik-aB3xYz", ".zestawnik-Q9q9Q9", ".zestawnik-aB3xY", ".zestawnik-Zz0Zz0"}) {
        fs::create_directory(run.Logs / folder);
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

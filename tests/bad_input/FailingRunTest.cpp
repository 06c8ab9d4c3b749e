// Runs that must stop: a log gone, or swapped for a pipe or a device, after the listing; a log
// that cannot be opened or read; a folder that cannot be listed; a list that cannot be written.
// Each stops with a message naming the file and the reason, leaves the earlier list as it was and
// no temporary file behind.

#include "BadInput.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// A host whose folder changes under the run right after the run has listed it.
class TChangingHost : public TRecordingHost {
public:
    TChangingHost(fs::path folder, std::function<void()> change)
        : TRecordingHost(std::move(folder)), Change(std::move(change)) {}

    void RereadFileList() override {
        TRecordingHost::RereadFileList();
        Change();
    }

private:
    std::function<void()> Change;
};

// A folder of two logs and an earlier list.
struct TLogFolder {
    TTempFolder Folder;
    fs::path Logs = Folder.Path();

    explicit TLogFolder(const std::string& secondLog = "b.log") {
        Folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
        Folder.Write(secondLog, "CALLSIGN: Q2BB\r\n");
        Folder.Write(ListName(), EarlierList);
    }
    static std::string ListName() { return "zestawnik 20.12.2026.txt"; }
    fs::path ListFile() const { return Logs / ListName(); }
};

void ExpectNothingChanged(const TRecordingHost& host, const fs::path& earlierList) {
    EXPECT_EQ(ReadFileBytes(earlierList), EarlierList);
    EXPECT_EQ(TemporaryFilesIn(earlierList.parent_path()), "");
    EXPECT_FALSE(host.ProgressVisible);
    EXPECT_TRUE(host.Informations.empty());
}

TEST(FailingRun, LogThatDisappearsAfterTheListingStopsTheRun) {
    // The name is also a format string: nothing may read it as one.
    TLogFolder logs("b%s%n.log");
    const fs::path log = logs.Logs / "b%s%n.log";
    TChangingHost host(logs.Logs, [&] { fs::remove(log); });

    EXPECT_EQ(FailureOf(host),
              "Nie można otworzyć pliku " + log.string() + ": No such file or directory.");
    ExpectNothingChanged(host, logs.ListFile());
}

TEST(FailingRun, LogSwappedForAPipeOrADeviceAfterTheListingStopsTheRun) {
    // Opened plainly, the pipe would hold the run until someone wrote to it, and the device would
    // give its endless bytes.
    const struct {
        const char* Name;
        std::function<void(const fs::path&)> Make;
    } cases[] = {
        {"pipe", [](const fs::path& log) { ASSERT_EQ(mkfifo(log.c_str(), 0666), 0); }},
        {"link-to-a-device", [](const fs::path& log) { fs::create_symlink("/dev/zero", log); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLogFolder logs;
        const fs::path log = logs.Logs / "b.log";
        TChangingHost host(logs.Logs, [&] {
            fs::remove(log);
            c.Make(log);
        });
        TPipeWatchdog watchdog(log);

        EXPECT_EQ(FailureOf(host),
                  "Nie można otworzyć pliku " + log.string() + ": nie jest zwykłym plikiem.");
        EXPECT_FALSE(watchdog.Stop());
        ExpectNothingChanged(host, logs.ListFile());
    }
}

TEST(FailingRun, ReadErrorStopsTheRunInsteadOfEndingTheLog) {
    // The system lists it as a regular file, opens it, and fails every read of its first bytes.
    TLogFolder logs;
    fs::create_symlink("/proc/self/mem", logs.Logs / "c.log");
    TRecordingHost host(logs.Logs);

    EXPECT_EQ(FailureOf(host), "Nie można odczytać pliku " + (logs.Logs / "c.log").string() +
                                   ": Input/output error.");
    ExpectNothingChanged(host, logs.ListFile());
}

TEST(FailingRun, LogWithoutReadPermissionStopsTheRun) {
    TLogFolder logs;
    const fs::path log = logs.Logs / "b.log";
    fs::permissions(logs.Logs, fs::perms::all);
    fs::permissions(log, fs::perms::none);
    TRecordingHost host(logs.Logs);

    EXPECT_EQ(RunUnprivileged([&] { return FailureOf(host); }),
              "Nie można otworzyć pliku " + log.string() + ": Permission denied.");
    EXPECT_EQ(ReadFileBytes(logs.ListFile()), EarlierList);
    EXPECT_EQ(TemporaryFilesIn(logs.Logs), "");
}

TEST(FailingRun, FolderThatCannotBeListedStopsTheRun) {
    TTempFolder folder;
    const fs::path logs = folder / "logs";
    fs::create_directory(logs);
    folder.Write("logs/a.log", "CALLSIGN: Q1AA\r\n");
    folder.Write("logs/zestawnik 20.12.2026.txt", EarlierList);
    fs::permissions(logs, fs::perms::none);
    TRecordingHost host(logs);

    EXPECT_EQ(RunUnprivileged([&] { return FailureOf(host); }),
              "Nie można odczytać katalogu " + logs.string() + ": Permission denied.");
    fs::permissions(logs, fs::perms::owner_all);
    EXPECT_EQ(ReadFileBytes(logs / "zestawnik 20.12.2026.txt"), EarlierList);
    EXPECT_EQ(TemporaryFilesIn(logs), "");
}

TEST(FailingRun, MissingFolderStopsTheRun) {
    TTempFolder folder;
    TRecordingHost host(folder / "gone");

    EXPECT_EQ(FailureOf(host), "Nie można odczytać katalogu " + (folder / "gone").string() +
                                   ": No such file or directory.");
    EXPECT_FALSE(host.ProgressVisible);
}

TEST(FailingRun, FolderAtTheListFileNameStopsTheRun) {
    TLogFolder logs;
    fs::remove(logs.ListFile());
    fs::create_directory(logs.ListFile());
    logs.Folder.Write(TLogFolder::ListName() + "/inside.txt", EarlierList);
    TRecordingHost host(logs.Logs);

    EXPECT_EQ(FailureOf(host),
              "Nie można zapisać pliku " + logs.ListFile().string() + ": Is a directory.");
    EXPECT_EQ(ReadFileBytes(logs.ListFile() / "inside.txt"), EarlierList);
    EXPECT_EQ(TemporaryFilesIn(logs.Logs), "");
    EXPECT_TRUE(host.Informations.empty());
}

TEST(FailingRun, ListThatCannotBeWrittenStopsTheRun) {
    TLogFolder logs;
    const fs::path readOnly = logs.Logs / "read-only";
    fs::create_directory(readOnly);
    logs.Folder.Write("read-only/list.txt", EarlierList);
    const struct {
        const char* Name;
        fs::path Target;
        std::string Failure;
    } cases[] = {
        {"source-folder-read-only", {}, logs.ListFile().string() + ": Permission denied."},
        {"target-folder-read-only", readOnly / "list.txt",
         (readOnly / "list.txt").string() + ": Permission denied."},
        {"target-folder-missing", logs.Logs / "missing" / "list.txt",
         (logs.Logs / "missing" / "list.txt").string() + ": No such file or directory."},
    };
    fs::permissions(logs.Logs, fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingHost host(logs.Logs);
        TListTarget target;
        target.File = c.Target;

        EXPECT_EQ(RunUnprivileged([&] { return FailureOf(host, target); }),
                  "Nie można utworzyć pliku " + c.Failure);
    }
    EXPECT_EQ(ReadFileBytes(logs.ListFile()), EarlierList);
    EXPECT_EQ(ReadFileBytes(readOnly / "list.txt"), EarlierList);
    EXPECT_EQ(TemporaryFilesIn(logs.Logs) + TemporaryFilesIn(readOnly), "");
}

} // namespace

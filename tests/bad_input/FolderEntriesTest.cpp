// Folder entries that are not plain log files: links to folders and devices, dangling links,
// pipes, folders with log names, and more logs than the old table held.

#include "BadInput.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(BadFolderEntries, OnlyEntriesLeadingToRegularFilesAreRead) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    folder.Write("target.txt", "CALLSIGN: Q2BB\r\n");
    fs::create_directory(folder / "sub");
    fs::create_directory(folder / "folder.log");
    fs::create_symlink("target.txt", folder / "link.log");
    fs::create_directory_symlink("sub", folder / "dir.log");
    fs::create_symlink("/dev/null", folder / "null.log");
    fs::create_symlink("missing.cbr", folder / "gone.log");
    // The link names itself, so resolving it fails with an error, which must not stop the run.
    fs::create_symlink("loop.log", folder / "loop.log");
    TRecordingHost host(folder.Path(), CallSignOnly());

    RunList(host);

    // target.txt is listed as a regular file but is not read as a log; Q2BB comes once, through
    // link.log, which makes two logs and two rows.
    EXPECT_EQ(host.Files, (std::vector<std::string>{"a.log", "link.log", "target.txt"}));
    EXPECT_EQ(ReadFileBytes(host.ListFile()), "Q1AA  \r\nQ2BB  \r\n");
    EXPECT_TRUE(host.Informations.at(0).ends_with("Sprawdzono 2 logów."));
}

TEST(BadFolderEntries, PipeNamedLogIsSkippedNeverOpened) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    ASSERT_EQ(mkfifo((folder / "x.log").c_str(), 0666), 0);
    TRecordingHost host(folder.Path(), CallSignOnly());

    // The watchdog starts before the run: were the pipe opened, the run would go on after about a
    // second and Stop would return true, a failed test in place of a hang.
    TPipeWatchdog watchdog(folder / "x.log");

    RunList(host);

    EXPECT_FALSE(watchdog.Stop());
    EXPECT_EQ(host.Files, std::vector<std::string>{"a.log"});
    EXPECT_EQ(ReadFileBytes(host.ListFile()), "Q1AA  \r\n");
}

TEST(BadFolderEntries, MoreThanFiveThousandLogsAreAllListedInOrder) {
    constexpr int logs = 5100;
    TTempFolder folder;
    std::string list;
    for (int i = 0; i < logs; ++i) {
        // Four digits keep the order of names equal to the order of numbers, l0999.log before
        // l1000.log, so the rows can be built in this loop as the run should write them.
        char name[16];
        std::snprintf(name, sizeof name, "l%04d.log", i);
        char call[16];
        std::snprintf(call, sizeof call, "Q%04d", i);
        folder.Write(name, std::string("CALLSIGN: ") + call + "\r\n");
        list += std::string(call) + "  \r\n";
    }
    TRecordingHost host(folder.Path(), CallSignOnly());

    RunList(host);

    EXPECT_EQ(ReadFileBytes(host.ListFile()), list);
    EXPECT_EQ(host.ProgressMax, static_cast<std::size_t>(logs));
    EXPECT_TRUE(host.Informations.at(0).ends_with("Sprawdzono 5100 logów."));
}

} // namespace

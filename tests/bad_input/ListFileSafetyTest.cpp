// Where the list goes: only to its own name in the source folder (or the chosen target), never
// through a symbolic link, and never anywhere a log's content names.

#include "BadInput.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

TListOptions AllColumns() {
    TListOptions options;
    // The whole category, not its first letter, so that a path such as /tmp/x reaches the list
    // complete.
    options.CategoryMode = cmWhole;
    options.QsoCount = options.Points = options.Email = options.Operators = options.Name =
        options.Address = true;
    return options;
}

// Names beginning with a dot are included, so a temporary file left behind would show in the set.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(ListFileSafety, SymbolicLinkAtTheListNameIsReplacedNotFollowed) {
    TTempFolder folder;
    const fs::path logs = folder / "logs";
    fs::create_directory(logs);
    folder.Write("logs/a.log", "CALLSIGN: Q1AA\r\n");
    folder.Write("keep.txt", EarlierList);
    const struct {
        const char* Name;
        fs::path LinkTarget;
        fs::path List;
    } cases[] = {
        {"default-name-to-a-file", folder / "keep.txt", logs / "zestawnik 20.12.2026.txt"},
        {"default-name-dangling", folder / "made-by-following.txt",
         logs / "zestawnik 20.12.2026.txt"},
        {"chosen-target-to-a-file", folder / "keep.txt", folder / "list.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both default-name cases use one path, where the first run leaves a regular file, and
        // create_symlink fails on a name already taken. Removing a link leaves its target.
        fs::remove(c.List);
        fs::create_symlink(c.LinkTarget, c.List);
        TRecordingHost host(logs, CallSignOnly());
        TListTarget target;
        // With no target file the run picks its own name in logs; only list.txt, outside that
        // folder, has to be named.
        if (c.List.parent_path() != logs) {
            target.File = c.List;
        }

        RunList(host, target);

        // Reading the list would follow a link, so the entry itself is checked first.
        EXPECT_FALSE(fs::is_symlink(c.List));
        EXPECT_EQ(ReadFileBytes(c.List), "Q1AA  \r\n");
        EXPECT_EQ(ReadFileBytes(folder / "keep.txt"), EarlierList);
        EXPECT_FALSE(fs::exists(folder / "made-by-following.txt"));
    }
}

TEST(ListFileSafety, LogContentNeverReachesAPathOrAFormat) {
    TTempFolder folder;
    const fs::path logs = folder / "logs";
    fs::create_directory(logs);
    const std::string hostile = "CALLSIGN: ../../Q1AA\r\nCATEGORY: /tmp/x\r\n"
                                "NAME: %s%n%x\r\nADDRESS: $(touch made)\r\nE-MAIL: `touch made`\r\n"
                                "OPERATORS: ; rm -rf .\r\nCLAIMED-SCORE: %999999d\r\n";
    folder.Write("logs/a.log", hostile);
    TRecordingHost host(logs, AllColumns());

    RunList(host);

    // Six blanks after the category are the QSO count, as the log has no QSO line. The e-mail
    // loses its inner space, and the other values come through unchanged, %s%n%x included.
    EXPECT_EQ(ReadFileBytes(host.ListFile()), "../../Q1AA  "
                                              "/tmp/x    "
                                              "      "
                                              "  %999999d  "
                                              "`touchmade`  "
                                              "; rm -rf .  "
                                              "%s%n%x   "
                                              "$(touch made)   \r\n");
    // Exact sets: the run adds the list to logs and nothing beside it.
    EXPECT_EQ(NamesIn(logs), (std::set<std::string>{"a.log", "zestawnik 20.12.2026.txt"}));
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"logs"});
}

} // namespace

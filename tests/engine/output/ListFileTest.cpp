// SPDX-License-Identifier: GPL-3.0-or-later

// Where the list goes: only to its own name (the source folder's or the chosen target's), never
// through a symbolic link, never anywhere a log's content names, and nowhere at all until it is
// whole.

#include "ListFile.h"
#include "FolderNames.h"
#include "RunList.h"
#include "SystemProbes.h"
#include "TempFolder.h"
#include "TestRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

using TNames = std::vector<std::string>;

constexpr std::string_view EarlierList = "Q9ZZ       \r\n";

TEST(TListFile, ReplacesALinkAtItsNameAndNotTheFileTheLinkLeadsTo) {
    if (const std::string lacking = Lacking({TCapability::SymbolicLinks}); !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    const struct {
        const char* Name;
        const char* LinkTarget;
    } cases[] = {
        {"link-to-a-file", "kept.txt"},
        {"dangling-link", "made-by-following.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder folder;
        folder.Write("kept.txt", EarlierList);
        fs::create_symlink(c.LinkTarget, folder / "list.txt");

        TListFile list(folder / "list.txt");
        list.WriteLine("Q1AA");
        list.Commit();

        EXPECT_FALSE(fs::is_symlink(folder / "list.txt"));
        EXPECT_EQ(ReadFileBytes(folder / "list.txt"), "Q1AA\r\n");
        EXPECT_EQ(ReadFileBytes(folder / "kept.txt"), EarlierList);
        EXPECT_EQ(NamesIn(folder.Path()), (TNames{"kept.txt", "list.txt"}));
    }
}

TEST(TListFile, NeverCommittedLeavesTheEarlierFileAndNoTrace) {
    TTempFolder folder;
    folder.Write("list.txt", EarlierList);
    {
        TListFile list(folder / "list.txt");
        list.WriteLine("Q1AA");
    }
    EXPECT_EQ(ReadFileBytes(folder / "list.txt"), EarlierList);
    EXPECT_EQ(NamesIn(folder.Path()), TNames{"list.txt"});
}

TEST(RunList, LogContentNeverReachesAPathOrAFormat) {
    TTempFolder folder;
    const fs::path logs = folder / "logs";
    fs::create_directory(logs);
    const std::string hostile = "CALLSIGN: ../../Q1AA\r\nCATEGORY: /tmp/x\r\n"
                                "NAME: %s%n%x\r\nADDRESS: $(touch made)\r\nE-MAIL: `touch made`\r\n"
                                "OPERATORS: ; rm -rf .\r\nCLAIMED-SCORE: %999999d\r\n";
    folder.Write("logs/a.log", hostile);
    const TRunRequest request = TestRequest(logs, {.CategoryMode = cmWhole,
                                                   .QsoCount = true,
                                                   .Points = true,
                                                   .Email = true,
                                                   .Operators = true,
                                                   .Name = true,
                                                   .Address = true});

    RunWithoutProgress(request);

    EXPECT_EQ(ReadFileBytes(DefaultListFile(request)), "../../Q1AA  "
                                                       "/tmp/x    "
                                                       "      "
                                                       "  %999999d  "
                                                       "`touchmade`  "
                                                       "; rm -rf .  "
                                                       "%s%n%x   "
                                                       "$(touch made)   \r\n");
    EXPECT_EQ(NamesIn(logs), (TNames{"a.log", "zestawnik 20.12.2026.txt"}));
    EXPECT_EQ(NamesIn(folder.Path()), TNames{"logs"});
}

} // namespace

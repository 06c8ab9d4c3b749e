// SPDX-License-Identifier: GPL-3.0-or-later

// The QSO check in a logs' folder that another user may write to (mode 777, not sticky): whatever
// that user swaps in for the earlier reports' folder as a run replaces it, nothing of the runner's
// elsewhere is removed.

#include "FolderNames.h"
#include "ProgramRun.h"
#include "SecondUser.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using TNames = std::vector<std::string>;

} // namespace

// The second user swaps a link to a folder of the runner's with the earlier reports' folder, over
// and over (renameat2 with RENAME_EXCHANGE): every run either replaces the reports or fails with
// its own message, and the runner's folder keeps its files.
TEST(SharedFolder, ALinkSwappedInForTheEarlierReportsRemovesNothingItLeadsTo) {
    TSecondUser other;
    if (!other.Missing().empty()) {
        GTEST_SKIP() << other.Missing();
    }
    const TTempFolder root;
    fs::permissions(root.Path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    const fs::path logs = root / "zawody";
    fs::create_directory(logs);
    fs::permissions(logs, fs::perms::all);
    root.Write("zawody/q1aa.log", "CALLSIGN: Q1AA\r\n"
                                  "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 001\r\n");
    root.Write("zawody/q2bb.log", "CALLSIGN: Q2BB\r\n"
                                  "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 001 Q1AA 599 001\r\n");
    fs::create_directory(root / "dokumenty");
    root.Write("dokumenty/umowa.txt", "Kontrola QSO: looks like a report\r\n");
    root.Write("dokumenty/zdjęcie.jpg", "photo");
    const TNames documents = {"umowa.txt", "zdjęcie.jpg"};
    const TNames args = {"--check", "-o", "lista.txt", logs.string()};
    ASSERT_EQ(RunProgram(ZESTAWNIK_CLI, args, logs).Status, 0);

    const std::string reports = (logs / "lista raporty").string();
    const std::string link = (logs / "podmiana").string();
    const std::string documentsFolder = (root / "dokumenty").string();
    other.Start([&] {
        if (::symlink(documentsFolder.c_str(), link.c_str()) != 0) {
            return;
        }
        for (;;) {
            ::renameat2(AT_FDCWD, reports.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
        }
    });
    // At least 60 runs, and more where the swapping user made every one fail, so that some run
    // did replace the reports while the link was swapped in and out.
    int replaced = 0;
    for (int run = 0;
         (run < 60 || (replaced == 0 && run < 600)) && NamesIn(root / "dokumenty") == documents;
         ++run) {
        const TProgramResult result = RunProgram(ZESTAWNIK_CLI, args, logs);
        replaced += result.Status == 0 ? 1 : 0;
        if (result.Status != 0) {
            EXPECT_EQ(result.Status, 1) << result.Err;
            EXPECT_TRUE(result.Err.starts_with("zestawnik-cli: Nie można ")) << result.Err;
        }
    }
    other.Stop();

    EXPECT_EQ(NamesIn(root / "dokumenty"), documents);
    EXPECT_EQ(ReadFileBytes(root / "dokumenty/umowa.txt"), "Kontrola QSO: looks like a report\r\n");
    EXPECT_GT(replaced, 0);
}

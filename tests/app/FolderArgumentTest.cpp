// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderArgument.h"

#include "FolderBrowser.h"
#include "MainForm.h"
#include "TempFolder.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Opens folder arguments through OpenFolderArgument on real temporary folders and looks at the two
// places where the result shows: the form's folder and the browser's. A folder that can be opened
// moves both and gives no notice; a missing path, a file or two folders give an error notice and
// move neither. Each case builds its own form and browser, so nothing carries over.
TEST(FolderArgument, AFolderOpensInTheChooserAndTheForm) {
    TTempFolder disk;
    TTempFolder otherDisk;
    std::filesystem::create_directories(disk / "zawody" / "2026");
    std::filesystem::create_directory(otherDisk / "inne");
    struct TCase {
        const char* Name;
        std::filesystem::path Argument;
        std::filesystem::path Folder;
        int Drive;
    };
    // Drive is the position among the browser's roots: disk is 0, otherDisk 1. The expected paths
    // have no trailing separator, and std::filesystem::path tells "a/" from "a", so the first case
    // needs it dropped.
    const TCase cases[] = {
        {"absolute, with a trailing separator", (disk / "zawody").string() + "/", disk / "zawody",
         0},
        {"relative, through another folder", "zawody/2026/../.", disk / "zawody", 0},
        {"on the other drive", otherDisk / "inne", otherDisk / "inne", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMainForm form;
        TFolderBrowser browser(form, {disk.Path(), otherDisk.Path()}, disk.Path());
        // The relative case leads to disk only while disk is the current folder.
        const TWorkingFolder working(disk.Path());

        EXPECT_EQ(OpenFolderArgument(browser, {c.Argument}), std::nullopt);

        EXPECT_EQ(form.Folder(), c.Folder);
        EXPECT_EQ(browser.Folder(), c.Folder);
        EXPECT_EQ(browser.DriveIndex(), c.Drive);
    }
}

TEST(FolderArgument, ANameThatLeadsToNoFolderIsReportedAndChangesNothing) {
    TTempFolder disk;
    disk.Write("q1aa.log", "");
    const std::string missing = (disk / "brak").string();
    const std::string file = (disk / "q1aa.log").string();
    struct TCase {
        const char* Name;
        std::vector<std::filesystem::path> Arguments;
        std::string Message;
    };
    const TCase cases[] = {
        {"missing",
         {missing},
         "Nie można otworzyć katalogu " + missing + ": nie ma takiego pliku ani katalogu."},
        {"a file", {file}, "Nie można otworzyć katalogu " + file + ": nie jest katalogiem."},
        {"two folders",
         {disk.Path(), disk.Path()},
         "Podano więcej niż jeden katalog; Zestawnik otwiera jeden."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMainForm form;
        TFolderBrowser browser(form, {disk.Path()}, disk.Path());

        EXPECT_EQ(OpenFolderArgument(browser, c.Arguments),
                  (TNotice{.Kind = TNoticeKind::Error, .Title = "Zestawnik", .Text = c.Message}));

        // The browser starts at disk, yet building it alone leaves the form without a folder.
        EXPECT_TRUE(form.Folder().empty());
        EXPECT_EQ(browser.Folder(), disk.Path());
    }
    TMainForm form;
    TFolderBrowser browser(form, {disk.Path()}, disk.Path());
    // No argument is no error, but nothing is opened either.
    EXPECT_EQ(OpenFolderArgument(browser, {}), std::nullopt);
    EXPECT_TRUE(form.Folder().empty());
}

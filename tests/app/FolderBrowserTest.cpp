// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderBrowser.h"

#include "FolderListing.h"
#include "MainForm.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines of the directory list as the chooser shows them: its text, indented two spaces a
// level, "+" for an open folder.
std::vector<std::string> Lines(const TFolderBrowser& browser) {
    std::vector<std::string> lines;
    for (const TFolderItem& item : browser.Items()) {
        // The cast is needed because the string constructor takes an unsigned count. An open
        // folder at depth 1 becomes two spaces, "+" and its label.
        std::string line(static_cast<std::size_t>(2 * item.Depth), ' ');
        if (item.Open) {
            line += '+';
        }
        line += item.Label.string();
        lines.push_back(line);
    }
    return lines;
}

// The line of an open folder.
std::string Opened(std::string text) {
    text.insert(0, 1, '+');
    return text;
}

// The chooser over two drives made of temporary folders, starting at the first one's root.
struct TBrowsing {
    // The order of the members matters: Browser is built from the two folders and the form, so
    // they must be declared before it. They are also destroyed after it.
    TTempFolder Disk;
    TTempFolder OtherDisk;
    TMainForm Form;
    TFolderBrowser Browser{Form, {Disk.Path(), OtherDisk.Path()}, Disk.Path()};
};

} // namespace

TEST(FolderBrowser, StartsAtTheFormsFolderOrTheWorkingFolder) {
    TTempFolder disk;
    std::filesystem::create_directory(disk / "zawody");
    TMainForm form;
    // The form has no folder yet, so the browser falls back to the working folder, although the
    // only drive given is the temporary one.
    EXPECT_EQ(TFolderBrowser(form, {disk.Path()}).Folder(), std::filesystem::current_path());
    form.SetFolder(disk / "zawody");
    const TFolderBrowser browser(form, {disk.Path()});
    EXPECT_EQ(browser.Folder(), disk / "zawody");
    EXPECT_EQ(browser.Drive(), disk.Path());
    EXPECT_EQ(browser.DriveIndex(), 0);
}

TEST(FolderBrowser, TheListShowsThePathThenTheVisibleSubFoldersInOrder) {
    TBrowsing b;
    for (const char* folder : {"zawody/b", "zawody/_x", "zawody/A", "zawody/.ukryty"}) {
        std::filesystem::create_directories(b.Disk / folder);
    }
    b.Disk.Write("zawody/plik.log", "");
    // The folders were made after the browser was constructed, so it has to read the disk again to
    // show them.
    b.Browser.Reread();
    ASSERT_EQ(Lines(b.Browser),
              (std::vector<std::string>{Opened(b.Disk.Path().string()), "  zawody"}));

    // Item 0 is the drive's root and item 1 is zawody.
    b.Browser.OpenItem(1);

    EXPECT_EQ(b.Browser.Folder(), b.Disk / "zawody");
    // The hidden .ukryty and the file plik.log are left out. The order is not that of the bytes,
    // which would put "A" before "_x".
    EXPECT_EQ(Lines(b.Browser),
              (std::vector<std::string>{Opened(b.Disk.Path().string()), "  +zawody", "    _x",
                                        "    A", "    b"}));
    EXPECT_EQ(b.Browser.CurrentItem(), 1U);
    EXPECT_EQ(b.Browser.FileNames(), std::vector<std::string>{"plik.log"});
    // Items are counted over the whole list: root 0, zawody 1, _x 2, A 3.
    EXPECT_EQ(b.Browser.Items()[3].Folder, b.Disk / "zawody" / "A");
}

TEST(FolderBrowser, TheFileListHoldsExactlyTheEngineListingAndIsReadWhenAsked) {
    TBrowsing b;
    b.Disk.Write("b.log", "");
    b.Disk.Write("A.cbr", "");
    // The files were written after the browser had read the folder, so it does not know them yet.
    EXPECT_TRUE(b.Browser.FileNames().empty());
    // The other drive's root is not the open folder and holds no files, so the list stays empty.
    b.Browser.RereadFilesAt(b.OtherDisk.Path());
    EXPECT_TRUE(b.Browser.FileNames().empty());

    b.Browser.RereadFilesAt(b.Disk.Path());

    // Compared with the engine's own listing first, then with literal names, so that a mistake
    // shared by both sides would still show.
    EXPECT_EQ(b.Browser.FileNames(), ListFolderFiles(b.Disk.Path()));
    EXPECT_EQ(b.Browser.FileNames(), (std::vector<std::string>{"A.cbr", "b.log"}));
}

TEST(FolderBrowser, AnotherDriveOpensAtTheFolderLastOpenThere) {
    TBrowsing b;
    std::filesystem::create_directory(b.Disk / "logi");
    b.OtherDisk.Write("q2bbb.log", "");
    b.Browser.Reread();
    b.Browser.OpenItem(1);

    // Drive 1 has not been opened before, so it starts at its root and its files are read at once.
    b.Browser.SelectDrive(1);

    EXPECT_EQ(b.Browser.DriveIndex(), 1);
    EXPECT_EQ(b.Browser.Folder(), b.OtherDisk.Path());
    EXPECT_EQ(b.Browser.FileNames(), std::vector<std::string>{"q2bbb.log"});
    // Going back to drive 0 returns to logi, opened there earlier, and not to the root.
    b.Browser.SelectDrive(0);
    EXPECT_EQ(b.Browser.Folder(), b.Disk / "logi");
}

TEST(FolderBrowser, OpenFolderStandsInItOnTheDriveThatHoldsIt) {
    TBrowsing b;
    std::filesystem::create_directories(b.OtherDisk / "inne" / "2026");
    int changes = 0;
    b.Browser.Changed = [&] { ++changes; };

    // The ".." is resolved, so the browser stands in inne and not in 2026.
    b.Browser.OpenFolder(b.OtherDisk / "inne" / "2026" / "..");

    EXPECT_EQ(b.Browser.Folder(), b.OtherDisk / "inne");
    EXPECT_EQ(b.Browser.Drive(), b.OtherDisk.Path());
    EXPECT_EQ(b.Browser.DriveIndex(), 1);
    // The drive and the folder both change, yet the view is told once.
    EXPECT_EQ(changes, 1);
    // Only "Wybierz" gives the folder to the form.
    EXPECT_TRUE(b.Form.Folder().empty());
    b.Browser.Choose();
    EXPECT_EQ(b.Form.Folder(), b.OtherDisk / "inne");
}

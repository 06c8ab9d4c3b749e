// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsFixture.h"

#include "DirectoryListBox.h"
#include "FileListBox.h"
#include "FolderListing.h"
#include "MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Drives the folder chooser through its widgets and checks the result in the lists, in Browser and
// in the main window's folder field. The tests lay out files on Disk and OtherDisk, which stand as
// the two drives, then open the chooser and move through it. What was written after the chooser
// last read its folder shows only once it reads again, so the files are made before the folder is
// opened.
TEST_F(TWindowsTest, ChooserStartsAtItsFolderOnItsDrive) {
    Disk.Write("b.log", "");
    Disk.Write("A.cbr", "");
    EXPECT_EQ(Browser.Folder(), Disk.Path());
    EXPECT_EQ(Browser.Drive(), Disk.Path());
    EXPECT_EQ(Chooser->driveBox->count(), 2);
    // Files written after the chooser was made show once it reads its folder again.
    EXPECT_TRUE(Browser.FileNames().empty());
    Browser.RereadFilesAt(Browser.Folder());
    EXPECT_EQ(ItemTexts(*Chooser->fileList), (std::vector<std::string>{"A.cbr", "b.log"}));
}

TEST_F(TWindowsTest, WybierzPutsTheFolderIntoTheMainWindowAndHides) {
    std::filesystem::create_directory(Disk / "logi");
    Main->chooseButton->click();
    OpenFolder("logi");

    Chooser->chooseButton->click();

    EXPECT_FALSE(Chooser->isVisible());
    EXPECT_EQ(Main->folderEdit->text().toStdString(), (Disk / "logi").string());
    EXPECT_EQ(Form.Folder(), Disk / "logi");
}

TEST_F(TWindowsTest, LeavingWithoutWybierzChangesNothingAndTheChooserReopensWhereItWas) {
    // Both ways of leaving must act alike, so one body runs for each.
    struct TCase {
        const char* Name;
        void (*Leave)(TFolderChooser&);
    };
    const TCase cases[] = {
        {"Anuluj", [](TFolderChooser& chooser) { chooser.cancelButton->click(); }},
        {"close box", [](TFolderChooser& chooser) { chooser.close(); }},
    };
    std::filesystem::create_directories(Disk / "zawody" / "2026");
    Disk.Write("zawody/2026/q1aa.log", "");
    for (const auto& [name, leave] : cases) {
        SCOPED_TRACE(name);
        // Puts a known folder into the main window, for the check that leaving did not change it.
        Form.SetFolder(Disk.Path());
        Main->chooseButton->click();
        // In the second pass the chooser reopens in zawody/2026, where the first left it, so it
        // goes back to the top before opening "zawody" by name.
        Browser.OpenFolder(Disk.Path());
        OpenFolder("zawody");
        OpenFolder("2026");
        // Taken before leaving, to compare with the list after the chooser is opened again.
        const auto folders = ItemTexts(*Chooser->folderList);

        leave(*Chooser);

        EXPECT_FALSE(Chooser->isVisible());
        EXPECT_EQ(Main->folderEdit->text().toStdString(), Disk.Path().string());
        Main->chooseButton->click();
        EXPECT_TRUE(Chooser->isVisible());
        EXPECT_EQ(Browser.Folder(), Disk / "zawody" / "2026");
        EXPECT_EQ(ItemTexts(*Chooser->folderList), folders);
        EXPECT_EQ(ItemTexts(*Chooser->fileList), std::vector<std::string>{"q1aa.log"});
        EXPECT_EQ(Browser.Drive(), Disk.Path());
    }
}

TEST_F(TWindowsTest, AnotherDriveOpensAtItsOwnFolder) {
    OtherDisk.Write("q2bbb.log", "");
    std::filesystem::create_directory(Disk / "logi");
    Main->chooseButton->click();
    OpenFolder("logi");

    // Index 1 is OtherDisk and index 0 is Disk. The change alone must move the chooser, with no
    // folder opened by hand.
    Chooser->driveBox->setCurrentIndex(1);

    EXPECT_EQ(Browser.Folder(), OtherDisk.Path());
    EXPECT_EQ(ItemTexts(*Chooser->fileList), std::vector<std::string>{"q2bbb.log"});
    Chooser->chooseButton->click();
    EXPECT_EQ(Main->folderEdit->text().toStdString(), OtherDisk.Path().string());

    // Back on the first drive the list is where it was left there.
    Main->chooseButton->click();
    Chooser->driveBox->setCurrentIndex(0);
    EXPECT_EQ(Browser.Folder(), Disk / "logi");
}

TEST_F(TWindowsTest, DirectoryListShowsThePathThenTheVisibleSubFoldersInOrder) {
    // The names tell the orders apart: by bytes they would be A, _x, b, while comparing in lower
    // case gives _x, A, b. The one starting with a dot must not show.
    for (const char* folder : {"zawody/b", "zawody/_x", "zawody/A", "zawody/.ukryty"}) {
        std::filesystem::create_directories(Disk / folder);
    }
    Disk.Write("zawody/plik.log", "");
    Main->chooseButton->click();
    OpenFolder("zawody");

    // The path comes first, then the open folder, then its sub-folders; plik.log is a file and
    // must be absent.
    EXPECT_EQ(ItemTexts(*Chooser->folderList),
              (std::vector<std::string>{Disk.Path().string(), "zawody", "_x", "A", "b"}));
    EXPECT_EQ(Chooser->folderList->currentItem()->text(), "zawody");
}

TEST_F(TWindowsTest, EnterOpensTheSelectedFolderAndTheFileListFollows) {
    std::filesystem::create_directory(Disk / "logi");
    Disk.Write("logi/q1aa.log", "");
    Main->chooseButton->click();
    TDirectoryListBox& folders = *Chooser->folderList;
    // Row 0 is the disk's path, so row 1 is its only sub-folder, logi.
    folders.setCurrentRow(1);

    QTest::keyClick(&folders, Qt::Key_Return);

    EXPECT_EQ(Browser.Folder(), Disk / "logi");
    EXPECT_EQ(ItemTexts(*Chooser->fileList), std::vector<std::string>{"q1aa.log"});
}

TEST_F(TWindowsTest, FileListHoldsExactlyTheEngineListing) {
    std::filesystem::create_directory(Disk / "mix");
    // B.log and b.log differ only in case, so this needs a file system that keeps them apart. In
    // the expected list they stand in byte order, B before b, and notes.log.txt shows that files
    // are not picked by their extension.
    for (const char* name : {"b.log", "B.log", "_x.log", "a.LOG", ".ukryty.log", "notes.log.txt"}) {
        Disk.Write(std::string("mix/") + name, "");
    }
    // A folder named like a log, and the link to it made below, must stay out of the listing,
    // while the link to a file is kept.
    std::filesystem::create_directory(Disk / "mix" / "folder.log");
    std::filesystem::create_symlink(Disk / "mix" / "b.log", Disk / "mix" / "link.log");
    std::filesystem::create_symlink(Disk / "mix" / "folder.log", Disk / "mix" / "dirlink.log");
    Main->chooseButton->click();
    OpenFolder("mix");

    const std::vector<std::string> listing = ListFolderFiles(Disk / "mix");
    EXPECT_EQ(Browser.FileNames(), listing);
    EXPECT_EQ(ItemTexts(*Chooser->fileList), listing);
    // The names are also written out, since comparing the widget with the engine alone would pass
    // if both were wrong in the same way.
    EXPECT_EQ(listing, (std::vector<std::string>{"_x.log", "a.LOG", "B.log", "b.log", "link.log",
                                                 "notes.log.txt"}));
}

TEST_F(TWindowsTest, FolderWithOnlySubFoldersGivesAnEmptyListAndAnEmptyRun) {
    std::filesystem::create_directories(Disk / "puste" / "podkatalog");
    Main->chooseButton->click();
    OpenFolder("puste");
    EXPECT_EQ(Chooser->fileList->count(), 0);
    Chooser->chooseButton->click();

    StartAndWait();

    const std::filesystem::path list = TodaysListFile(Disk / "puste");
    // Even with no logs the run writes its list file, with nothing in it.
    EXPECT_EQ(ReadFileBytes(list), "");
    ASSERT_EQ(Boxes.size(), 1u);
    // The message counts 0 logs yet one remark, so an empty folder does not pass in silence.
    EXPECT_EQ(Boxes[0].Text, "Analiza zakończona!\nWyniki zapisane w pliku " +
                                 list.filename().string() + ".\n\nSprawdzono 0 logów.\nUwagi: 1.");
}

// Modal over the main window: a click on the main window's boxes while the chooser shows changes
// nothing; once the chooser is left, it does again. The click goes to the window, as the system
// gives it, so that Qt decides whether the window takes it.
TEST_F(TWindowsTest, TheChooserIsModalOverTheMainWindow) {
    const auto clickQsoCountBox = [this] {
        // The event goes to the window, so the middle of the box is first mapped to the window's
        // coordinates.
        QTest::mouseClick(Main->windowHandle(), Qt::LeftButton, {},
                          Main->qsoCountBox->mapTo(Main.get(), Main->qsoCountBox->rect().center()));
    };
    Main->chooseButton->click();
    ASSERT_TRUE(Chooser->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), Chooser);
    clickQsoCountBox();
    EXPECT_FALSE(Form.Options().QsoCount);

    Chooser->cancelButton->click();
    // The same click now turns the option on, which shows that the first one was aimed right and
    // was held back by the chooser.
    clickQsoCountBox();
    EXPECT_TRUE(Form.Options().QsoCount);
}

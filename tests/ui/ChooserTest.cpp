// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsFixture.h"

#include "DirectoryListBox.h"
#include "DriveComboBox.h"
#include "FileListBox.h"
#include "FolderListing.h"
#include "Unit1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

TEST_F(TWindowsTest, ChooserStartsAtItsFolderOnItsDrive) {
    Disk.Write("b.log", "");
    Disk.Write("A.cbr", "");
    EXPECT_EQ(Chooser->DirectoryListBox1->Directory(), Disk.Path());
    EXPECT_EQ(Chooser->DriveComboBox2->Drive(), Disk.Path());
    EXPECT_EQ(Chooser->DriveComboBox2->count(), 2);
    // Files written after the chooser was made show once it reads its folder again.
    EXPECT_TRUE(Chooser->FileListBox1->Names().empty());
    Chooser->FileListBox1->Update();
    EXPECT_EQ(ItemTexts(*Chooser->FileListBox1), (std::vector<std::string>{"A.cbr", "b.log"}));
}

TEST_F(TWindowsTest, WybierzPutsTheFolderIntoTheMainWindowAndHides) {
    std::filesystem::create_directory(Disk / "logi");
    Main->Button4->click();
    OpenFolder("logi");

    Chooser->Button1->click();

    EXPECT_FALSE(Chooser->isVisible());
    EXPECT_EQ(Main->Edit1->text().toStdString(), (Disk / "logi").string());
    EXPECT_EQ(Main->SourceFolder(), Disk / "logi");
}

TEST_F(TWindowsTest, LeavingWithoutWybierzChangesNothingAndTheChooserReopensWhereItWas) {
    struct TCase {
        const char* Name;
        void (*Leave)(TForm2&);
    };
    const TCase cases[] = {
        {"Anuluj", [](TForm2& chooser) { chooser.Button2->click(); }},
        {"close box", [](TForm2& chooser) { chooser.close(); }},
    };
    std::filesystem::create_directories(Disk / "zawody" / "2026");
    Disk.Write("zawody/2026/q1aa.log", "");
    for (const auto& [name, leave] : cases) {
        SCOPED_TRACE(name);
        Main->SetSourceFolder(Disk.Path());
        Main->Button4->click();
        Chooser->DirectoryListBox1->SetDirectory(Disk.Path());
        OpenFolder("zawody");
        OpenFolder("2026");
        const auto folders = ItemTexts(*Chooser->DirectoryListBox1);

        leave(*Chooser);

        EXPECT_FALSE(Chooser->isVisible());
        EXPECT_EQ(Main->Edit1->text().toStdString(), Disk.Path().string());
        Main->Button4->click();
        EXPECT_TRUE(Chooser->isVisible());
        EXPECT_EQ(Chooser->DirectoryListBox1->Directory(), Disk / "zawody" / "2026");
        EXPECT_EQ(ItemTexts(*Chooser->DirectoryListBox1), folders);
        EXPECT_EQ(ItemTexts(*Chooser->FileListBox1), std::vector<std::string>{"q1aa.log"});
        EXPECT_EQ(Chooser->DriveComboBox2->Drive(), Disk.Path());
    }
}

TEST_F(TWindowsTest, AnotherDriveOpensAtItsOwnFolder) {
    OtherDisk.Write("q2bbb.log", "");
    std::filesystem::create_directory(Disk / "logi");
    Main->Button4->click();
    OpenFolder("logi");

    Chooser->DriveComboBox2->setCurrentIndex(1);

    EXPECT_EQ(Chooser->DirectoryListBox1->Directory(), OtherDisk.Path());
    EXPECT_EQ(ItemTexts(*Chooser->FileListBox1), std::vector<std::string>{"q2bbb.log"});
    Chooser->Button1->click();
    EXPECT_EQ(Main->Edit1->text().toStdString(), OtherDisk.Path().string());

    // Back on the first drive the list is where it was left there.
    Main->Button4->click();
    Chooser->DriveComboBox2->setCurrentIndex(0);
    EXPECT_EQ(Chooser->DirectoryListBox1->Directory(), Disk / "logi");
}

TEST_F(TWindowsTest, DirectoryListShowsThePathThenTheVisibleSubFoldersInOrder) {
    for (const char* folder : {"zawody/b", "zawody/_x", "zawody/A", "zawody/.ukryty"}) {
        std::filesystem::create_directories(Disk / folder);
    }
    Disk.Write("zawody/plik.log", "");
    Main->Button4->click();
    OpenFolder("zawody");

    EXPECT_EQ(ItemTexts(*Chooser->DirectoryListBox1),
              (std::vector<std::string>{Disk.Path().string(), "zawody", "_x", "A", "b"}));
    EXPECT_EQ(Chooser->DirectoryListBox1->currentItem()->text(), "zawody");
}

TEST_F(TWindowsTest, EnterOpensTheSelectedFolderAndTheFileListFollows) {
    std::filesystem::create_directory(Disk / "logi");
    Disk.Write("logi/q1aa.log", "");
    Main->Button4->click();
    TDirectoryListBox& folders = *Chooser->DirectoryListBox1;
    folders.setCurrentRow(1);

    QTest::keyClick(&folders, Qt::Key_Return);

    EXPECT_EQ(folders.Directory(), Disk / "logi");
    EXPECT_EQ(ItemTexts(*Chooser->FileListBox1), std::vector<std::string>{"q1aa.log"});
}

TEST_F(TWindowsTest, FileListHoldsExactlyTheEngineListing) {
    std::filesystem::create_directory(Disk / "mix");
    for (const char* name : {"b.log", "B.log", "_x.log", "a.LOG", ".ukryty.log", "notes.log.txt"}) {
        Disk.Write(std::string("mix/") + name, "");
    }
    std::filesystem::create_directory(Disk / "mix" / "folder.log");
    std::filesystem::create_symlink(Disk / "mix" / "b.log", Disk / "mix" / "link.log");
    std::filesystem::create_symlink(Disk / "mix" / "folder.log", Disk / "mix" / "dirlink.log");
    Main->Button4->click();
    OpenFolder("mix");

    const std::vector<std::string> listing = ListFolderFiles(Disk / "mix");
    EXPECT_EQ(Chooser->FileListBox1->Names(), listing);
    EXPECT_EQ(ItemTexts(*Chooser->FileListBox1), listing);
    EXPECT_EQ(listing, (std::vector<std::string>{"_x.log", "a.LOG", "B.log", "b.log", "link.log",
                                                 "notes.log.txt"}));
}

TEST_F(TWindowsTest, FolderWithOnlySubFoldersGivesAnEmptyListAndAnEmptyRun) {
    std::filesystem::create_directories(Disk / "puste" / "podkatalog");
    Main->Button4->click();
    OpenFolder("puste");
    EXPECT_EQ(Chooser->FileListBox1->count(), 0);
    Chooser->Button1->click();

    Main->Button1->click();

    const std::filesystem::path list = TodaysListFile(Disk / "puste");
    EXPECT_EQ(ReadFileBytes(list), "");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Analiza zakończona!\nWyniki zapisane w pliku " +
                                 list.filename().string() + ".\n\nSprawdzono 0 logów.\nUwagi: 1.");
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "WholeFolder.h"
#include "ErrorText.h"
#include "FileError.h"
#include "FolderNames.h"
#include "ParallelTasks.h"
#include "SystemProbes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using TNames = std::vector<std::string>;

// The program's own files in these tests.
const TOwnFiles Own = {".txt", "R: ", "przenieś je, aby zapisać nowe"};

// An earlier folder with two files of the program's, one of them not among the new ones.
void WriteEarlierFolder(const TTempFolder& folder) {
    fs::create_directory(folder / "raporty");
    folder.Write("raporty/Q1AA.txt", "R: earlier");
    folder.Write("raporty/Q9ZZ.txt", "R: gone");
}

} // namespace

TEST(WholeFolder, ANewFolderHoldsItsFilesAndNothingIsLeftBeside) {
    const TTempFolder folder;
    {
        TWholeFolder reports(folder / "raporty", Own);
        reports.Add("Q1AA.txt", "one\r\n");
        reports.Add("Q2BB-P.txt", "two\r\n");
        reports.Commit();
    }
    EXPECT_EQ(NamesIn(folder.Path()), TNames{"raporty"});
    EXPECT_EQ(NamesIn(folder / "raporty"), (TNames{"Q1AA.txt", "Q2BB-P.txt"}));
    EXPECT_EQ(ReadFileBytes(folder / "raporty/Q2BB-P.txt"), "two\r\n");
}

TEST(WholeFolder, FilesAddedFromSeveralThreadsAtOnceAreAllThere) {
    const TTempFolder folder;
    TNames names;
    for (int i = 0; i < 200; ++i) {
        std::string name = "Q";
        name += std::to_string(i);
        name += ".txt";
        names.push_back(name);
    }
    {
        TWholeFolder reports(folder / "raporty", Own);
        RunParallel(names.size(), 8, [&](std::size_t i) { reports.Add(names[i], names[i]); });
        reports.Commit();
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(NamesIn(folder / "raporty"), names);
    EXPECT_EQ(ReadFileBytes(folder / "raporty/Q137.txt"), "Q137.txt");
}

TEST(WholeFolder, AnEarlierFolderIsReplacedWhole) {
    const TTempFolder folder;
    WriteEarlierFolder(folder);
    {
        TWholeFolder reports(folder / "raporty", Own);
        reports.Add("Q1AA.txt", "new");
        reports.Commit();
    }
    EXPECT_EQ(NamesIn(folder.Path()), TNames{"raporty"});
    EXPECT_EQ(NamesIn(folder / "raporty"), TNames{"Q1AA.txt"});
    EXPECT_EQ(ReadFileBytes(folder / "raporty/Q1AA.txt"), "new");
}

TEST(WholeFolder, AFolderNotPutInPlaceLeavesTheEarlierOneAsItWas) {
    const TTempFolder folder;
    WriteEarlierFolder(folder);
    {
        TWholeFolder reports(folder / "raporty", Own);
        reports.Add("Q1AA.txt", "new");
        // A file that cannot be made: its sub-folder does not exist.
        try {
            reports.Add("brak/Q2BB.txt", "new");
            ADD_FAILURE() << "no failure";
        } catch (const TFileError& failure) {
            EXPECT_NE(std::string(failure.what()).find("Nie można zapisać pliku "),
                      std::string::npos)
                << failure.what();
            EXPECT_NE(std::string(failure.what()).find("raporty"), std::string::npos);
        }
    }
    EXPECT_EQ(NamesIn(folder.Path()), TNames{"raporty"});
    EXPECT_EQ(NamesIn(folder / "raporty"), (TNames{"Q1AA.txt", "Q9ZZ.txt"}));
    EXPECT_EQ(ReadFileBytes(folder / "raporty/Q1AA.txt"), "R: earlier");
}

TEST(WholeFolder, AFileOfTheFoldersNameIsNeverReplaced) {
    const TTempFolder folder;
    folder.Write("raporty", "not a folder");
    try {
        TWholeFolder reports(folder / "raporty", Own);
        ADD_FAILURE() << "no failure";
    } catch (const TFileError& failure) {
        EXPECT_NE(FailureText(failure).find(": nie jest katalogiem."), std::string::npos)
            << FailureText(failure);
    }
    EXPECT_EQ(NamesIn(folder.Path()), TNames{"raporty"});
    EXPECT_EQ(ReadFileBytes(folder / "raporty"), "not a folder");
}

TEST(WholeFolder, WhoeverMayReadTheFilesMayEnterTheFolder) {
    const TTempFolder folder;
    {
        TWholeFolder reports(folder / "raporty", Own);
        reports.Add("Q1AA.txt", "new");
        reports.Commit();
    }
    using fs::perms;
    const perms file = fs::status(folder / "raporty/Q1AA.txt").permissions();
    const perms entered = fs::status(folder / "raporty").permissions();
    EXPECT_EQ(entered & perms::owner_all, perms::owner_all);
    EXPECT_EQ((entered & perms::group_exec) != perms::none,
              (file & perms::group_read) != perms::none);
    EXPECT_EQ((entered & perms::others_exec) != perms::none,
              (file & perms::others_read) != perms::none);
}

// Only the program's own files make an earlier folder replaceable: anything else, however near,
// keeps it as it was, and the message names the others, the first five of them.
TEST(WholeFolder, AnEarlierFolderWithAnythingButItsOwnFilesIsNotReplaced) {
    const struct {
        const char* Case;
        std::vector<std::pair<const char*, const char*>> Files;
        const char* Named;
    } cases[] = {
        {"another start", {{"Q2BB.txt", "X: notes"}}, "Q2BB.txt"},
        {"the start cut short", {{"Q2BB.txt", "R:"}}, "Q2BB.txt"},
        {"an empty file", {{"Q2BB.txt", ""}}, "Q2BB.txt"},
        {"another extension", {{"Q2BB.doc", "R: doc"}}, "Q2BB.doc"},
        {"a sub-folder", {{"stare/Q2BB.txt", "R: old"}}, "stare"},
        {"seven others",
         {{"a.doc", ""},
          {"b.doc", ""},
          {"c.doc", ""},
          {"d.doc", ""},
          {"e.doc", ""},
          {"f.doc", ""},
          {"g.doc", ""}},
         "a.doc, b.doc, c.doc, d.doc, e.doc, …"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const TTempFolder folder;
        WriteEarlierFolder(folder);
        for (const auto& [name, bytes] : c.Files) {
            const fs::path file = folder / "raporty" / name;
            fs::create_directories(file.parent_path());
            folder.Write("raporty/" + std::string(name), bytes);
        }
        const TNames earlier = NamesIn(folder / "raporty");
        try {
            TWholeFolder reports(folder / "raporty", Own);
            ADD_FAILURE() << "no failure";
        } catch (const TFileError& failure) {
            EXPECT_EQ(FailureText(failure), "Katalog " + PathToUtf8(folder / "raporty") +
                                                " zawiera pliki, których program nie zapisał (" +
                                                c.Named + "): przenieś je, aby zapisać nowe.");
        }
        EXPECT_EQ(NamesIn(folder.Path()), TNames{"raporty"});
        EXPECT_EQ(NamesIn(folder / "raporty"), earlier);
        EXPECT_EQ(ReadFileBytes(folder / "raporty/Q1AA.txt"), "R: earlier");
    }
}

// A link at the target's name is no earlier folder, whatever it leads to: nothing there is
// replaced or removed.
TEST(WholeFolder, ALinkAtTheTargetsNameIsNeverReplaced) {
    if (const std::string lacking = Lacking({TCapability::SymbolicLinks}); !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    const TTempFolder folder;
    fs::create_directory(folder / "dokumenty");
    folder.Write("dokumenty/Q1AA.txt", "R: looks like one");
    fs::create_directory_symlink(folder / "dokumenty", folder / "raporty");
    try {
        TWholeFolder reports(folder / "raporty", Own);
        ADD_FAILURE() << "no failure";
    } catch (const TFileError& failure) {
        EXPECT_NE(FailureText(failure).find(": nie jest katalogiem."), std::string::npos)
            << FailureText(failure);
    }
    EXPECT_EQ(NamesIn(folder.Path()), (TNames{"dokumenty", "raporty"}));
    EXPECT_EQ(NamesIn(folder / "dokumenty"), TNames{"Q1AA.txt"});
}

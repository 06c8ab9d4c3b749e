// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderListing.h"
#include "ErrorText.h"
#include "Fifos.h"
#include "FileError.h"
#include "PipeWatchdog.h"
#include "SystemProbes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <string>
#include <string_view>
#include <vector>

using TNames = std::vector<std::string>;

// An entry is judged by what its name leads to, so a link counts as its target does, while a
// leading dot hides files and links alike. The name is not otherwise looked at: notes.txt is
// listed although it is no log.
TEST(ListFolderFiles, ListsRegularFilesAndLinksToThemOnly) {
    // Asked before anything is created, so a system without links, pipes or devices skips the test
    // instead of failing halfway.
    if (const std::string lacking =
            Lacking({TCapability::SymbolicLinks, TCapability::Fifos, TCapability::Devices});
        !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    folder.Write("notes.txt", "");
    folder.Write(".hidden.log", "");
    std::filesystem::create_directory(folder / "sub.log");
    std::filesystem::create_directory(folder / ".git");
    // A relative target is resolved from the folder that holds the link, so this leads to the
    // a.log beside it.
    std::filesystem::create_symlink("a.log", folder / "link-to-file.log");
    std::filesystem::create_symlink("sub.log", folder / "link-to-folder.log");
    std::filesystem::create_symlink("missing.log", folder / "dangling.log");
    // A link to itself can never be resolved. Like the dangling one, it must be passed over and
    // not end the listing with an error.
    std::filesystem::create_symlink("loop.log", folder / "loop.log");
    std::filesystem::create_symlink("/dev/null", folder / "device.log");
    std::filesystem::create_symlink("a.log", folder / ".hidden-link.log");
    ASSERT_EQ(MakeFifo(folder / "pipe.log"), std::error_code());
    // Opened for reading, the pipe would hold the listing until someone wrote to it.
    TPipeWatchdog watchdog(folder / "pipe.log");

    EXPECT_EQ(ListFolderFiles(folder.Path()), (TNames{"a.log", "link-to-file.log", "notes.txt"}));
    // Stop tells whether the pipe was opened; a listing that only asks for the entry's type leaves
    // it closed.
    EXPECT_FALSE(watchdog.Stop());
}

#ifdef _WIN32
// Windows hides by attribute, whatever the name; a folder named like a log is no log.
TEST(ListFolderFiles, LeavesOutHiddenAndSystemEntriesAndFolders) {
    TTempFolder folder;
    for (const char* name : {"a.log", "hidden.log", "system.cbr", "zawody.txt"}) {
        folder.Write(name, "CALLSIGN: Q1AA\r\n");
    }
    for (const char* name : {"sub.log", "ukryty", "logi"}) {
        std::filesystem::create_directory(folder / name);
    }
    ASSERT_TRUE(SetFileAttributesW((folder / "hidden.log").c_str(), FILE_ATTRIBUTE_HIDDEN));
    // Given the system attribute without the hidden one, so that each attribute is shown to be
    // enough by itself.
    ASSERT_TRUE(SetFileAttributesW((folder / "system.cbr").c_str(), FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(SetFileAttributesW((folder / "ukryty").c_str(),
                                   FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));

    EXPECT_EQ(ListFolderFiles(folder.Path()), (TNames{"a.log", "zawody.txt"}));
    // The same folder seen by the other function: "ukryty" is hidden, and sub.log counts as a
    // folder despite its name.
    EXPECT_EQ(ListSubFolders(folder.Path()), (TNames{"logi", "sub.log"}));
}
#endif

TEST(ListSubFolders, ListsVisibleFoldersAndLinksToThemInListingOrder) {
    if (const std::string lacking = Lacking({TCapability::SymbolicLinks, TCapability::Fifos});
        !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    TTempFolder folder;
    folder.Write("file.log", "");
    folder.Write(".hidden-file", "");
    // Created out of order, and with two names that differ only in letter case, to show the
    // ordering as well as the choice.
    for (const char* name : {"b", "A", "a", ".git"}) {
        std::filesystem::create_directory(folder / name);
    }
    std::filesystem::create_symlink("b", folder / "link-to-folder");
    std::filesystem::create_symlink("file.log", folder / "link-to-file");
    std::filesystem::create_symlink("missing", folder / "dangling");
    std::filesystem::create_symlink("b", folder / ".hidden-link");
    ASSERT_EQ(MakeFifo(folder / "pipe"), std::error_code());

    // "A" and "a" are equal once folded, so the raw bytes decide, 0x41 before 0x61; both come
    // before "b".
    EXPECT_EQ(ListSubFolders(folder.Path()), (TNames{"A", "a", "b", "link-to-folder"}));
}

TEST(ListFolderFiles, OrdersByCaseFoldedBytesAndBreaksTiesByTheRawBytes) {
    // Already in the expected order: ASCII letters compare as lower case, every other byte by its
    // unsigned value, and names equal but for letter case by their raw bytes.
#ifdef _WIN32
    // Names are UTF-16 there, so their UTF-8 bytes are compared, and a folder holds no two names
    // that differ only in letter case.
    const TNames expected = {
        "1.log",        "[x.log",
        "_x.log",       "A.LOG",
        "a.log.txt",    "b.log",
        "Z.log",        "{x.log",
        "\x7f.log",     "\xc2\x80.log",
        "\xc3\xa9.log", "\xc3\xbf.log",
        "\xc5\x81.log", "\xc5\xbb\xc3\x93\xc5\x81.log",
    };
#else
    // "[" (0x5B) and "_" (0x5F) come before "A.LOG" because A compares as 0x61; by raw bytes it
    // would precede them. "Z" compares as 0x7A, just before "{" (0x7B). Bytes from 0x80 up come
    // last only if compared unsigned, and \x80 and \xff, which are not valid UTF-8, must come back
    // unchanged.
    const TNames expected = {
        "1.log",    "[x.log",       "_x.log",       "A.LOG",    "a.log",  "a.log.txt",
        "B.log",    "b.log",        "Z.log",        "z.log",    "{x.log", "\x7f.log",
        "\x80.log", "\xc3\xa9.log", "\xc5\x81.log", "\xff.log",
    };
#endif
    TTempFolder folder;
    // Written last name first, so a listing that merely kept the order of creation would not pass.
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
        folder.Write(*it, "");
    }
    EXPECT_EQ(ListFolderFiles(folder.Path()), expected);
}

TEST(ListFolderFiles, AnEmptyFolderHasNoNames) {
    TTempFolder folder;
    // Nothing to list is an ordinary result, unlike a folder that cannot be listed, which throws.
    EXPECT_EQ(ListFolderFiles(folder.Path()), TNames{});
}

TEST(FolderListing, AFolderThatCannotBeListedThrowsNamingIt) {
    TTempFolder folder;
    folder.Write("file", "");
    const std::filesystem::path paths[] = {folder / "missing", folder / "file"};
    for (const auto& path : paths) {
        // Both functions must keep the same signature, or this list would have no single pointer
        // type to deduce.
        for (const auto list : {&ListFolderFiles, &ListSubFolders}) {
            SCOPED_TRACE(path.string() + (list == &ListFolderFiles ? " files" : " sub-folders"));
            try {
                list(path);
                // Reached only if the call returns. An exception of another type is not caught
                // below and fails the test through GoogleTest.
                ADD_FAILURE() << "no TFileError";
            } catch (const TFileError& error) {
                EXPECT_EQ(error.Path(), path);
                const std::string message = FailureText(error);
                EXPECT_NE(message.find(path.string()), std::string::npos) << message;
                EXPECT_TRUE(message.ends_with('.')) << message;
            }
        }
    }
}

TEST(IsLogFileName, TheLowerCasedNameContainsCbrOrLogAnywhereOrEndsInEdi) {
    struct TCase {
        std::string_view Name;
        bool Expected;
    };
    // The dot is part of the match: "notes.log.txt" has ".log" and is a log, while "catalog.txt"
    // and "log" have only the letters. ".edi" counts only at the end, so "x.edi.txt" is none, but
    // "x.edi.log" is one through its ".log". The program's own list and temporary names must stay
    // false, or a later run would read them as logs.
    const TCase cases[] = {
        {"A.CBR", true},
        {"b.Log", true},
        {"notes.log.txt", true},
        {"q1aa.cbr.bak", true},
        {"Q1AA.LoG", true},
        {".log", true},
        {"q1aa.edi", true},
        {"Q1AA_144.EDI", true},
        {"x.Edi", true},
        {"x.edi.log", true},
        {"x.edi.txt", false},
        {"x.edix", false},
        {"x_edi", false},
        {"catalog.txt", false},
        {"dialog", false},
        {"x.cb", false},
        {"x.lo", false},
        {"log", false},
        {"q1aa_log", false},
        {"zestawnik 20.12.2026.txt", false},
        {".zestawnik-0123456789abcdef.tmp", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsLogFileName(c.Name), c.Expected);
    }
    EXPECT_TRUE(IsEdiFileName("Q1AA.eDi"));
    // A log by its name, yet not an EDI one: here only the ending counts.
    EXPECT_FALSE(IsEdiFileName("x.edi.log"));
}

/*
 * Runs RunList on real files in a temporary folder and compares the bytes of the list file with
 * what is expected. A TRecordingHost supplies the folder, date and options, and records the
 * dialogs and the progress bar, so its fields and hooks must be set before the run. Tests of
 * success call RunList directly. Failures go through FailureMessage, which turns the thrown
 * TFileError into its text; the RunListFailure fixture adds a list from an earlier run that has to
 * survive.
 */
#include "RunList.h"
#include "FileError.h"
#include "RecordingHost.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The progress positions expected after that many entries: ZeroTo(3) is 0, 1, 2, and ZeroTo(0) is
// empty.
std::vector<std::size_t> ZeroTo(std::size_t count) {
    std::vector<std::size_t> values(count);
    std::iota(values.begin(), values.end(), 0);
    return values;
}

// The text must match the dialog byte for byte, with a blank line before the count and the same
// word form for every number of logs.
std::string Completion(std::string_view written, std::size_t logs) {
    return "Analiza zakończona!\n" + std::string(written) + "\n\nSprawdzono " +
           std::to_string(logs) + " logów.";
}

// The names in the folder that a run writes and must not leave behind: its temporary files.
std::vector<std::string> TemporaryFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The leading dot and the dash tell temporary files from a finished list such as
        // "zestawnik 20.12.2026.txt", which must not be counted.
        if (name.starts_with(".zestawnik-")) {
            names.push_back(name);
        }
    }
    return names;
}

// Runs the host and returns the TFileError it throws; the test fails when there is none.
std::string FailureMessage(TRecordingHost& host, const TListTarget& target = {}) {
    // Only TFileError is caught; an exception of another type leaves the helper and fails the test
    // by itself.
    try {
        RunList(host, target);
    } catch (const TFileError& error) {
        return error.what();
    }
    // FAIL would return without a value, which a function returning a string cannot do, so the
    // failure is noted and an empty message returned.
    ADD_FAILURE() << "the run did not fail";
    return {};
}

} // namespace

// Text columns are filled from the left and numbers from the right, so the 3 stands under the last
// digit of 12, and 45 under the end of 1200. The call sign column takes the 5 bytes of Q2BBB and a
// gap of 2. The category "b low" is listed as "B".
TEST(RunList, WritesTheWorkedExample) {
    TTempFolder folder;
    std::string first = "CALLSIGN: Q1AA\r\nCATEGORY: A\r\nCLAIMED-SCORE: 1200\r\n";
    for (int i = 0; i < 12; ++i) {
        first += "QSO: 14000 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n";
    }
    folder.Write("a.log", first);
    folder.Write("b.log",
                 "CALLSIGN: Q2BBB\nCATEGORY: b low\nCLAIMED-SCORE: 45\nQSO: 1\nQSO: 2\nQSO: 3\n");
    TListOptions options;
    options.QsoCount = true;
    options.Points = true;
    TRecordingHost host(folder.Path(), options);

    RunList(host);

    EXPECT_EQ(ReadFileBytes(host.ListFile()), "Q1AA   A       12    1200  \r\n"
                                              "Q2BBB  B        3      45  \r\n");
    ASSERT_EQ(host.Informations.size(), 1u);
    EXPECT_EQ(host.Informations[0], "Analiza zakończona!\nWyniki zapisane w pliku zestawnik "
                                    "20.12.2026.txt.\n\nSprawdzono 2 logów.");
    EXPECT_FALSE(host.ProgressVisible);
}

TEST(RunList, ReadsTheLogsOfTheFolderInListingOrderAndSkipsOtherFiles) {
    TTempFolder folder;
    folder.Write("b.Log", "CALLSIGN: Q2BBB\nNAME: Ewa \xa3\xf3\x9f\n");
    folder.Write("b2.log", "CALLSIGN: Q2BBB\r\n");
    folder.Write("A.CBR", "CALLSIGN: Q1AA\rNAME: Jan\r");
    folder.Write("notes.log.txt", "CALLSIGN: Q3CC\r\n");
    folder.Write("_empty.log", "");
    folder.Write("catalog.txt", "CALLSIGN: Q9XX\r\n");
    folder.Write("x.cb", "CALLSIGN: Q9YY\r\n");
    folder.Write(".hidden.log", "CALLSIGN: Q9ZZ\r\n");
    std::filesystem::create_directory(folder / "sub.log");
    TRecordingHost host(folder.Path(), {.Category = false, .Name = true});

    RunList(host);

    // The empty log still gets its line, filled with spaces. Columns are measured in bytes: the
    // name of b.Log has 7, which with a gap of 3 makes the name column 10 wide.
    EXPECT_EQ(ReadFileBytes(host.ListFile()), "                 \r\n"
                                              "Q1AA   Jan       \r\n"
                                              "Q2BBB  Ewa \xa3\xf3\x9f   \r\n"
                                              "Q2BBB            \r\n"
                                              "Q3CC             \r\n");
    EXPECT_EQ(host.Informations, std::vector<std::string>{Completion(
                                     "Wyniki zapisane w pliku zestawnik 20.12.2026.txt.", 5)});
    EXPECT_EQ(host.InformationTitles, std::vector<std::string>{"Komunikat"});
    EXPECT_TRUE(host.Errors.empty());
    // Seven entries walked: the five logs, catalog.txt and x.cb.
    EXPECT_TRUE(host.ProgressAligned);
    EXPECT_EQ(host.ProgressMin, 0u);
    EXPECT_EQ(host.ProgressMax, 7u);
    // A position is the index of the entry being handled, so the last one is 6 and the bar's
    // maximum of 7 is never set as a position.
    EXPECT_EQ(host.Positions, ZeroTo(7));
    EXPECT_FALSE(host.ProgressVisible);
    EXPECT_TRUE(TemporaryFiles(folder.Path()).empty());
}

// No logs is no failure: the list is written with no bytes and the dialog reports 0 logs.
TEST(RunList, AnEmptyFolderGivesAnEmptyListFile) {
    TTempFolder folder;
    TRecordingHost host(folder.Path());

    RunList(host);

    EXPECT_EQ(ReadFileBytes(host.ListFile()), "");
    EXPECT_EQ(host.Informations, std::vector<std::string>{Completion(
                                     "Wyniki zapisane w pliku zestawnik 20.12.2026.txt.", 0)});
    EXPECT_EQ(host.ProgressMax, 0u);
    EXPECT_TRUE(host.Positions.empty());
    EXPECT_FALSE(host.ProgressVisible);
}

TEST(RunList, WithoutAFolderShowsTheErrorDialogAndDoesNothingElse) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    TRecordingHost host(folder.Path());
    host.FolderField.clear();

    RunList(host);

    // The missing folder is reported in the host's error dialog and RunList returns normally,
    // unlike the file failures below, which are thrown.
    EXPECT_EQ(host.Errors, std::vector<std::string>{"Brak katalogu źródłowego!"});
    EXPECT_FALSE(std::filesystem::exists(host.ListFile()));
    EXPECT_FALSE(host.ProgressAligned);
    EXPECT_FALSE(host.ProgressVisible);
    // The range must not have been set at all; a run over an empty folder sets the maximum to 0,
    // which would fail here.
    EXPECT_EQ(host.ProgressMin, 99u);
    EXPECT_EQ(host.ProgressMax, 99u);
    EXPECT_TRUE(host.Positions.empty());
    EXPECT_TRUE(host.Informations.empty());
}

TEST(RunList, ASecondRunOnTheSameDayReplacesTheListAndDoesNotReadIt) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    TRecordingHost host(folder.Path());
    RunList(host);
    // The second run proves nothing unless the first one has left its list, so the test stops here
    // without it.
    ASSERT_EQ(ReadFileBytes(host.ListFile()), "Q1AA       \r\n");

    folder.Write("a.log", "CALLSIGN: Q2BBB\r\nCATEGORY: SO\r\n");
    RunList(host);

    EXPECT_EQ(ReadFileBytes(host.ListFile()), "Q2BBB  SO    \r\n");
    // The list of the first run is now an entry of the folder beside a.log, hence 2 entries walked
    // but 1 log counted.
    EXPECT_EQ(host.ProgressMax, 2u);
    EXPECT_EQ(host.Informations.back(),
              Completion("Wyniki zapisane w pliku zestawnik 20.12.2026.txt.", 1));
    EXPECT_TRUE(TemporaryFiles(folder.Path()).empty());
}

TEST(RunList, ADateWithSlashesStillGivesAListFile) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    TRecordingHost host(folder.Path());
    host.Date = "12/20/26";

    RunList(host);

    EXPECT_EQ(ReadFileBytes(folder / "zestawnik 12-20-26.txt"), "Q1AA       \r\n");
    // The dialog names the file as it was created, with dashes, and not the date as the host gave
    // it.
    EXPECT_EQ(host.Informations, std::vector<std::string>{Completion(
                                     "Wyniki zapisane w pliku zestawnik 12-20-26.txt.", 1)});
}

TEST(RunList, ReplacesALinkStandingAtTheListFileNameAndNotTheFileItLeadsTo) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    folder.Write("kept.txt", "earlier\r\n");
    TRecordingHost host(folder.Path());
    // A relative link target is resolved from the folder of the link, so this leads to kept.txt in
    // the same temporary folder.
    std::filesystem::create_symlink("kept.txt", host.ListFile());

    RunList(host);

    // is_symlink looks at the name itself and does not follow it. A run that wrote through the
    // link would leave the link standing and overwrite kept.txt.
    EXPECT_FALSE(std::filesystem::is_symlink(host.ListFile()));
    EXPECT_EQ(ReadFileBytes(host.ListFile()), "Q1AA       \r\n");
    EXPECT_EQ(ReadFileBytes(folder / "kept.txt"), "earlier\r\n");
}

TEST(RunList, WritesToTheFileOfTheTargetAndNamesItAsGiven) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    TRecordingHost host(folder.Path());
    const std::filesystem::path file = folder / "lista.txt";

    RunList(host, {.File = file});

    EXPECT_EQ(ReadFileBytes(file), "Q1AA       \r\n");
    EXPECT_FALSE(std::filesystem::exists(host.ListFile()));
    // A file chosen by the target is named with its path as given, while the default list is named
    // without its folder.
    EXPECT_EQ(host.Informations, std::vector<std::string>{Completion(
                                     "Wyniki zapisane w pliku " + file.string() + ".", 1)});
}

TEST(RunList, HasNoCapOnTheNumberOfLogs) {
    TTempFolder folder;
    // The numbers are padded to five digits, 00000 to 05000, so that the listing order is also the
    // order of the numbers.
    const std::size_t count = 5001;
    for (std::size_t i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%05zu.log", i);
        folder.Write(name, "CALLSIGN: Q" + std::to_string(i) + "\r\n");
    }
    TRecordingHost host(folder.Path(), {.Category = false});

    RunList(host);

    const std::string list = ReadFileBytes(host.ListFile());
    EXPECT_TRUE(list.starts_with("Q0     \r\nQ1     \r\n"));
    EXPECT_TRUE(list.ends_with("Q4999  \r\nQ5000  \r\n"));
    // Each line has 9 bytes: 5 for the longest call sign, Q5000, 2 for the gap and 2 for CR LF. A
    // lost or doubled log would change the total.
    EXPECT_EQ(list.size(), count * 9);
    EXPECT_EQ(host.Informations.back(),
              Completion("Wyniki zapisane w pliku zestawnik 20.12.2026.txt.", count));
}

// Every failure: the run throws a TFileError that names the file and ends in a period, the list
// written earlier stays as it was, no temporary file is left and the progress bar is hidden.
class RunListFailure : public ::testing::Test {
protected:
    // The folder has four entries, walked as a.log, b.log, c.txt and the earlier list; the indexes
    // in the tests below rely on this order.
    RunListFailure() {
        Folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
        Folder.Write("b.log", "CALLSIGN: Q2BBB\r\n");
        Folder.Write("c.txt", "");
        Folder.Write(Host.ListFile().filename().string(), Earlier);
    }

    // The message is the given start, the path, a colon, the reason and one period. The check for
    // ".." covers a system reason that already ends in a period. With a target the path is the
    // target's, yet the list that must stay unchanged is still the one at the host's default name.
    void ExpectFailure(std::string_view start, const std::filesystem::path& file,
                       const TListTarget& target = {}) {
        const std::string message = FailureMessage(Host, target);
        EXPECT_TRUE(message.starts_with(std::string(start) + " " + file.string() + ": "))
            << message;
        EXPECT_TRUE(message.ends_with('.')) << message;
        EXPECT_FALSE(message.ends_with("..")) << message;
        EXPECT_EQ(ReadFileBytes(Host.ListFile()), Earlier);
        EXPECT_TRUE(TemporaryFiles(Folder.Path()).empty());
        EXPECT_FALSE(Host.ProgressVisible);
        EXPECT_TRUE(Host.Informations.empty());
    }

    // Members are initialised in the order of declaration: the host takes the path of Folder, so
    // Folder has to stand before it. All three are ready when the constructor's body writes the
    // files.
    const std::string Earlier = "Q9ZZ       \r\n";
    TTempFolder Folder;
    TRecordingHost Host{Folder.Path()};
};

TEST_F(RunListFailure, ALogRemovedAfterTheListingCannotBeOpened) {
    // Index 1 is b.log. The hook runs during the walk, after the folder has been listed, so the
    // run still expects the file.
    Host.BeforeFileName = [&](std::size_t index) {
        if (index == 1) {
            std::filesystem::remove(Folder / "b.log");
        }
    };
    ExpectFailure("Nie można otworzyć pliku", Folder / "b.log");
    EXPECT_EQ(Host.ProgressMax, 4u);
    // Position 1 is already set when opening b.log fails, so the bar shows the entry at fault.
    EXPECT_EQ(Host.Positions, ZeroTo(2));
}

// A folder can be opened for reading on Linux and fails at the first read, so the message speaks
// of reading and not of opening.
TEST_F(RunListFailure, ALogReplacedByAFolderCannotBeRead) {
    Host.BeforeFileName = [&](std::size_t index) {
        if (index == 0) {
            std::filesystem::remove(Folder / "a.log");
            std::filesystem::create_directory(Folder / "a.log");
        }
    };
    ExpectFailure("Nie można odczytać pliku", Folder / "a.log");
    EXPECT_EQ(Host.Positions, ZeroTo(1));
}

TEST_F(RunListFailure, AFolderStandingAtTheListFileNameCannotBeReplaced) {
    const std::filesystem::path file = Host.ListFile();
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    // The file inside makes the folder non-empty and shows afterwards that its contents were left
    // alone. ExpectFailure cannot serve here, since it reads the earlier list at the very name
    // where the folder stands.
    Folder.Write(file.filename().string() + "/inside", "kept");

    const std::string message = FailureMessage(Host);

    EXPECT_TRUE(message.starts_with("Nie można zapisać pliku " + file.string() + ": ")) << message;
    EXPECT_TRUE(message.ends_with('.')) << message;
    EXPECT_EQ(ReadFileBytes(file / "inside"), "kept");
    EXPECT_TRUE(TemporaryFiles(Folder.Path()).empty());
    EXPECT_FALSE(Host.ProgressVisible);
    EXPECT_TRUE(Host.Informations.empty());
    // The folder at the list file name is no entry of the listing.
    EXPECT_EQ(Host.Positions, ZeroTo(3));
}

TEST_F(RunListFailure, AFolderStandingAtTheTargetFileCannotBeReplaced) {
    const std::filesystem::path file = Folder / "lista.txt";
    std::filesystem::create_directory(file);
    // This folder is empty, and still a file cannot be renamed over it. The list goes to the
    // target, so the earlier list at the default name can be checked as usual.
    ExpectFailure("Nie można zapisać pliku", file, {.File = file});
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

// The run does not create the folder missing from the path. It fails on creating the file and not
// on saving it, and the message names the target rather than a temporary file.
TEST_F(RunListFailure, AListFileInAMissingFolderCannotBeCreated) {
    const std::filesystem::path file = Folder / "missing" / "lista.txt";
    ExpectFailure("Nie można utworzyć pliku", file, {.File = file});
}

TEST_F(RunListFailure, AFolderThatIsNotOneCannotBeListed) {
    const std::filesystem::path notAFolder = Folder / "c.txt";
    Host.Folder = notAFolder;
    const std::string message = FailureMessage(Host);
    EXPECT_TRUE(message.starts_with("Nie można odczytać katalogu " + notAFolder.string() + ": "))
        << message;
    EXPECT_TRUE(message.ends_with('.')) << message;
    EXPECT_FALSE(Host.ProgressVisible);
    EXPECT_TRUE(Host.Informations.empty());
    // The path is built from Folder because the host's own folder now leads to c.txt.
    EXPECT_EQ(ReadFileBytes(Folder / "zestawnik 20.12.2026.txt"), Earlier);
}

#ifndef _WIN32
// The run goes in a child process that, when it is root, gives up root first: only then do the
// folder's permission bits stop it from listing the folder.
TEST_F(RunListFailure, AFolderWithoutTheRightToListItKeepsTheEarlierList) {
    // Without the read bit the folder cannot be listed, while the execute bits still let files in
    // it be reached by name. The bit for others is there for the child, which is no longer the
    // owner once it has given up root.
    std::filesystem::permissions(Folder.Path(), std::filesystem::perms::owner_write |
                                                    std::filesystem::perms::owner_exec |
                                                    std::filesystem::perms::others_exec);
    const std::string folder = Folder.Path().string();
    // What the child records in Host is lost to the parent, so the child checks it and answers by
    // exit code: 0 for the expected failure, 1 for a visible bar or a success dialog. The message
    // travels over stderr and is matched there. The group is given up before the user, as a
    // process that is no longer root may not change its group.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::fprintf(stderr, "cannot give up root");
                // Code 2 keeps a failed setup apart from a failed run, and _Exit ends the child
                // without running exit handlers copied from the parent.
                std::_Exit(2);
            }
            std::fprintf(stderr, "%s", FailureMessage(Host).c_str());
            std::_Exit(Host.ProgressVisible || !Host.Informations.empty() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "^Nie można odczytać katalogu .*: Permission denied\\.$");
    // The rights come back first, since TemporaryFiles has to list the folder.
    std::filesystem::permissions(Folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadFileBytes(Host.ListFile()), Earlier);
    EXPECT_TRUE(TemporaryFiles(Folder.Path()).empty());
}
#endif

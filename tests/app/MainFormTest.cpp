// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainForm.h"

#include "FolderNames.h"
#include "ListFileName.h"
#include "RecordingProgress.h"
#include "TempFolder.h"
#include "WorkbookWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A complete log with one QSO, so that a run on it has no remark to make about missing QSO lines.
constexpr const char* FirstLog = "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\nCATEGORY: A LOW\r\n"
                                 "QSO: 3500 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n";

// The run names its list after the current date, so the expected name has to be worked out when
// the test runs.
std::filesystem::path TodaysListFile(const std::filesystem::path& folder) {
    return folder / ListFileName(TodayShortDate());
}

// Writes "workbook" into the file it is given.
class TNoteWorkbook : public TWorkbookWriter {
public:
    // Ignores the table and the remarks: the tests only ask whether the file appears. The stream
    // is a temporary, closed at the end of its statement, so the file is complete before the empty
    // error code reports success.
    std::error_code Write(const std::filesystem::path& file, const TParticipantTable&,
                          const std::vector<TRemark>&) const override {
        std::ofstream(file, std::ios::binary) << "workbook";
        return {};
    }
};

} // namespace

TEST(MainForm, StartsWithTheDefaultListAndNoFolder) {
    const TMainForm form;
    EXPECT_TRUE(form.Folder().empty());
    EXPECT_EQ(form.Options(), TListOptions{});
    EXPECT_FALSE(form.Workbook());
    EXPECT_FALSE(form.WorkbookAvailable());
    EXPECT_FALSE(form.AddressAsWholeShown());
}

TEST(MainForm, StartWithoutAFolderGivesTheErrorAndDoesNothingElse) {
    TTempFolder folder;
    folder.Write("a.log", FirstLog);
    TMainForm form;
    TRecordingProgress progress;

    EXPECT_EQ(form.Start(progress), (TNotice{.Kind = TNoticeKind::Error,
                                             .Title = "Error",
                                             .Text = "Brak katalogu źródłowego!"}));
    // The log is still alone in its folder, so no list was written, and the progress was never
    // given a maximum or a position.
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.log"});
    EXPECT_FALSE(progress.Maximum);
    EXPECT_TRUE(progress.Positions.empty());
}

TEST(MainForm, StartGivesTheCompletionWithItsReportAndTheListToOpen) {
    TTempFolder folder;
    folder.Write("q1aa.log", FirstLog);
    // This log has no QSO line and uwagi.txt has no log extension; each of them gives one of the
    // two remarks expected below.
    folder.Write("Q2BBB.cbr", "START-OF-LOG: 2.0\nCALLSIGN: Q2BBB\nCATEGORY: B\n");
    folder.Write("uwagi.txt", "nie log\n");
    TMainForm form;
    form.SetFolder(folder.Path());
    form.SetOption(&TListOptions::QsoCount, true);
    TRecordingProgress progress;

    const TNotice notice = form.Start(progress);

    const std::filesystem::path list = TodaysListFile(folder.Path());
    // Both lines are 18 characters long. The call sign takes the width of Q2BBB, five, and two
    // spaces, so Q1AA is followed by three. "A LOW" is cut to its first letter, and a log without
    // QSO lines leaves its count blank instead of writing 0.
    EXPECT_EQ(ReadFileBytes(list), "Q1AA   A       1  \r\n"
                                   "Q2BBB  B          \r\n");
    EXPECT_EQ(notice,
              (TNotice{.Kind = TNoticeKind::Information,
                       .Title = "Komunikat",
                       .Text = "Analiza zakończona!\nWyniki zapisane w pliku " +
                               list.filename().string() + ".\n\nSprawdzono 2 logi.\nUwagi: 2.",
                       .Details = "Pominięty plik: uwagi.txt (nazwa bez .log, .cbr i .edi).\n"
                                  "Log bez linii QSO: Q2BBB.cbr.",
                       .FileToOpen = list}));
    // Progress counts every file in the folder, so the skipped uwagi.txt makes the maximum 3 while
    // the notice speaks of 2 logs. The positions start at 0 and end at 2, one for each file.
    EXPECT_EQ(progress.Maximum, 3U);
    EXPECT_EQ(progress.Positions, (std::vector<std::size_t>{0, 1, 2}));
}

#ifdef __linux__
TEST(MainForm, AFailedRunGivesTheFailureUnderTheProgramsTitle) {
    TTempFolder folder;
    folder.Write("q1aa.log", FirstLog);
    // Opens even for root, and every read of it fails: page 0 of the process is never mapped.
    std::filesystem::create_symlink("/proc/self/mem", folder / "zepsuty.log");
    TMainForm form;
    form.SetFolder(folder.Path());
    TRecordingProgress progress;

    EXPECT_EQ(form.Start(progress),
              (TNotice{.Kind = TNoticeKind::Error,
                       .Title = "Zestawnik",
                       .Text = "Nie można odczytać pliku " + (folder / "zepsuty.log").string() +
                               ": błąd wejścia-wyjścia."}));
    // One unreadable log fails the whole run: although q1aa.log can be read, no list and no
    // temporary file is left behind.
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"q1aa.log", "zepsuty.log"}));
}
#endif

TEST(MainForm, ASetterTellsTheViewOnlyOfAChange) {
    TMainForm form;
    int changes = 0;
    form.Changed = [&] { ++changes; };

    // The first real change, counted as 1; it also makes the form show the choice of writing the
    // address as a whole.
    form.SetOption(&TListOptions::Address, true);
    EXPECT_TRUE(form.AddressAsWholeShown());
    // Neither of these two calls counts: the address is already on, and the whole category is off
    // from the start.
    form.SetOption(&TListOptions::Address, true);
    form.SetWholeCategory(false);
    EXPECT_EQ(changes, 1);
    // The second change; the folder set below is the third.
    form.SetWholeCategory(true);
    EXPECT_EQ(form.Options().CategoryMode, cmWhole);
    form.SetFolder("/zawody");
    EXPECT_EQ(changes, 3);
}

// "arkusz XLSX" writes the workbook only in a build that has a writer; elsewhere the run writes
// the list alone, whatever a kept setting ticked.
TEST(MainForm, TheWorkbookIsWrittenOnlyWhereTheBuildHasAWriter) {
    const TNoteWorkbook writer;
    // The casts give both elements the same pointer type; without them the braced list could not
    // be deduced, as &writer and nullptr differ in type.
    for (const TWorkbookWriter* available : {static_cast<const TWorkbookWriter*>(&writer),
                                             static_cast<const TWorkbookWriter*>(nullptr)}) {
        SCOPED_TRACE(available == nullptr ? "no writer" : "a writer");
        TTempFolder folder;
        folder.Write("q1aa.log", FirstLog);
        TMainForm form(available);
        form.SetFolder(folder.Path());
        // Ticked in both rounds, so only the presence of a writer can make the difference.
        form.SetWorkbook(true);
        TRecordingProgress progress;

        const TNotice notice = form.Start(progress);

        const std::filesystem::path list = TodaysListFile(folder.Path());
        // Works on a copy, because replace_extension changes the path it is called on. The
        // workbook has the list's name with .xlsx in place of its extension.
        const std::string workbook =
            std::filesystem::path(list).replace_extension(".xlsx").filename().string();
        EXPECT_EQ(form.WorkbookAvailable(), available != nullptr);
        EXPECT_EQ(std::filesystem::exists(folder / workbook), available != nullptr);
        // The notice may name the workbook only when one was written; without a writer the run
        // still ends with its list.
        EXPECT_EQ(notice.Text.find("Arkusz zapisany w pliku " + workbook) != std::string::npos,
                  available != nullptr)
            << notice.Text;
    }
}

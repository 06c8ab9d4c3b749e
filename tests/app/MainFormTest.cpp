// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainForm.h"

#include "FolderNames.h"
#include "GatedWorkbook.h"
#include "ListFileName.h"
#include "MemoryStore.h"
#include "RecordingProgress.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Drives TMainForm as a view would, mostly on real temporary folders: setters make the choices,
// Start begins a run on a thread of its own, and Finish gives the notice to show and whether the
// program is to end. RunThrough joins the two calls for tests that need only the outcome. Where
// timing matters, a TGate holds the run at a known point while the test's thread calls Start or
// End, and must let it go before Finish. Notices, file names and list bytes are compared
// literally, so a change of wording or layout shows here.
constexpr const char* FirstLog = "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\nCATEGORY: A LOW\r\n"
                                 "QSO: 3500 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n";

// Asks for the date at each call, so the path is that of a list written on the same day.
std::filesystem::path TodaysListFile(const std::filesystem::path& folder) {
    return folder / ListFileName(TodayShortDate());
}

// "Start", then what the view does when the run has ended: the notice it shows.
std::optional<TNotice> RunThrough(TMainForm& form, TRunProgress& progress) {
    // A notice from Start means that no run began, so there is nothing to finish. The callback is
    // empty because Finish itself waits for the run to end.
    if (auto notice = form.Start(progress, [] {})) {
        return notice;
    }
    return form.Finish().Notice;
}

} // namespace

TEST(MainForm, StartsWithTheDefaultListAndNoFolder) {
    const TMainForm form;
    EXPECT_TRUE(form.Folder().empty());
    EXPECT_EQ(form.Options(), TListOptions{});
    EXPECT_FALSE(form.Workbook());
    EXPECT_FALSE(form.WorkbookAvailable());
    EXPECT_FALSE(form.AddressAsWholeShown());
    EXPECT_FALSE(form.Check());
}

TEST(MainForm, KontrolaQsoWritesTheChecksFilesAndItsParagraph) {
    TTempFolder folder;
    folder.Write("q1aa.log", FirstLog);
    TMainForm form;
    form.SetFolder(folder.Path());
    form.SetCheck(true);
    TRecordingProgress progress;

    const TNotice notice = RunThrough(form, progress).value();

    const std::string stem = TodaysListFile(folder.Path()).stem().string();
    // Compared in order: a space (32) sorts before a dot (46), so the check's two names come
    // before the list's. The whole folder is listed, so a leftover temporary file would fail this
    // too.
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"q1aa.log", stem + " kontrola.txt",
                                                                stem + " raporty", stem + ".txt"}));
    // The only QSO is with Q9ZZ, whose log is not in the folder and whom no other log worked: it
    // counts as unique, and 0 confirmed of 1 gives 0,0%.
    EXPECT_TRUE(notice.Text.ends_with("\n\nKontrola QSO: 1 QSO w 1 logu, potwierdzone 0 (0,0%), "
                                      "brak w logu 0, błędny znak 0, unikalne 1."))
        << notice.Text;
    EXPECT_NE(notice.Text.find("\nKontrola QSO zapisana w pliku " + stem + " kontrola.txt i " +
                               "katalogu " + stem + " raporty.\n"),
              std::string::npos)
        << notice.Text;
}

TEST(MainForm, StartWithoutAFolderGivesTheErrorAndDoesNothingElse) {
    TTempFolder folder;
    // The form is never told of this folder; the log is there so that a run started by mistake
    // would have something to read.
    folder.Write("a.log", FirstLog);
    TMainForm form;
    TRecordingProgress progress;

    EXPECT_EQ(form.Start(progress, [] { FAIL() << "no run starts"; }),
              (TNotice{.Kind = TNoticeKind::Error,
                       .Title = "Error",
                       .Text = "Brak katalogu źródłowego!"}));
    EXPECT_FALSE(form.Running());
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.log"});
    // No maximum and no position: the refusal comes before the progress is touched.
    EXPECT_FALSE(progress.Maximum);
    EXPECT_TRUE(progress.Positions.empty());
}

TEST(MainForm, StartGivesTheCompletionWithItsReportAndTheListToOpen) {
    TTempFolder folder;
    folder.Write("q1aa.log", FirstLog);
    // A log with bare LF line ends and no QSO line: it still gets its row, with a blank count, and
    // causes the second remark.
    folder.Write("Q2BBB.cbr", "START-OF-LOG: 2.0\nCALLSIGN: Q2BBB\nCATEGORY: B\n");
    folder.Write("uwagi.txt", "nie log\n");
    TMainForm form;
    form.SetFolder(folder.Path());
    form.SetOption(&TListOptions::QsoCount, true);
    TRecordingProgress progress;

    const TNotice notice = RunThrough(form, progress).value();

    const std::filesystem::path list = TodaysListFile(folder.Path());
    // Both rows are padded to 18 characters before CR LF. "A LOW" is listed as "A" because the
    // whole category was not asked for.
    EXPECT_EQ(ReadFileBytes(list), "Q1AA   A       1  \r\n"
                                   "Q2BBB  B          \r\n");
    // The two counts differ in what they cover: uwagi.txt is not among the 2 logs checked, but its
    // skipping is one of the 2 remarks, next to the log without QSO lines.
    EXPECT_EQ(notice,
              (TNotice{.Kind = TNoticeKind::Information,
                       .Title = "Komunikat",
                       .Text = "Analiza zakończona!\nWyniki zapisane w pliku " +
                               list.filename().string() + ".\n\nSprawdzono 2 logi.\nUwagi: 2.",
                       .Details = "Pominięty plik: uwagi.txt (nazwa bez .log, .cbr i .edi).\n"
                                  "Log bez linii QSO: Q2BBB.cbr.",
                       .DetailsKeptIn = "w raporcie zestawnik-cli",
                       .FileToOpen = list,
                       .FolderToOpen = folder.Path()}));
    // The last position told is 2, below the maximum of 3, so a view cannot take reaching the
    // maximum as the sign of the end.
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

    // The failure arises on the run's thread and still arrives as an ordinary notice from Finish,
    // not as an exception in the view.
    EXPECT_EQ(RunThrough(form, progress),
              (TNotice{.Kind = TNoticeKind::Error,
                       .Title = "Zestawnik",
                       .Text = "Nie można odczytać pliku " + (folder / "zepsuty.log").string() +
                               ": błąd wejścia-wyjścia."}));
    // One log could be read, yet no list of that part is written: the folder holds just the two
    // inputs.
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"q1aa.log", "zepsuty.log"}));
}
#endif

TEST(MainForm, ASetterTellsTheViewOnlyOfAChange) {
    TMainForm form;
    int changes = 0;
    form.Changed = [&] { ++changes; };

    form.SetOption(&TListOptions::Address, true);
    EXPECT_TRUE(form.AddressAsWholeShown());
    form.SetOption(&TListOptions::Address, true);
    form.SetWholeCategory(false);
    // Only the first call counted: the second repeats the value, and false is already the default
    // for the whole category.
    EXPECT_EQ(changes, 1);
    form.SetWholeCategory(true);
    EXPECT_EQ(form.Options().CategoryMode, cmWhole);
    form.SetFolder("/zawody");
    // Two more real changes, the category and the folder, take the count from 1 to 3.
    EXPECT_EQ(changes, 3);
}

// "Start" keeps the choices it runs with, with a folder or without one; what changes after it is
// not kept until the next "Start" or "Koniec".
TEST(MainForm, StartKeepsTheChoicesItRunsWith) {
    TTempFolder folder;
    folder.Write("q1aa.log", FirstLog);
    const TGatedWorkbook writer;
    const TKeptChoices chosen{.Folder = folder.Path(),
                              .Options = {.CategoryMode = cmWhole, .Points = true, .Utf8 = true},
                              .Workbook = true,
                              .Check = true};
    // The form is given only pointers to the store and the writer, so both are declared before it
    // and outlive it.
    TMemoryStore store;
    TMainForm form(&writer);
    form.KeepChoicesIn(&store);
    form.SetFolder(chosen.Folder);
    form.SetWholeCategory(true);
    form.SetOption(&TListOptions::Points, true);
    form.SetOption(&TListOptions::Utf8, true);
    form.SetWorkbook(true);
    form.SetCheck(true);
    TRecordingProgress progress;

    ASSERT_TRUE(RunThrough(form, progress).has_value());
    // Made after the run, so it must be missing from what is restored below.
    form.SetOption(&TListOptions::Cabrillo3, true);

    EXPECT_EQ(RestoreChoices(store, {}), chosen);
    // One Start, one sync: neither the setters before it nor the one after it write to the store.
    EXPECT_EQ(store.Syncs, 1);

    TMemoryStore withoutFolder;
    TMainForm unset;
    unset.KeepChoicesIn(&withoutFolder);
    unset.SetOption(&TListOptions::QsoCount, true);
    // The refused Start returns its notice and has still kept the choices, as the next check
    // shows.
    EXPECT_EQ(unset.Start(progress, [] { FAIL() << "no run starts"; })->Text,
              "Brak katalogu źródłowego!");
    EXPECT_EQ(RestoreChoices(withoutFolder, {}), (TKeptChoices{.Options = {.QsoCount = true}}));
}

// "arkusz XLSX" writes the workbook only in a build that has a writer; elsewhere the run writes
// the list alone, whatever a kept setting ticked.
TEST(MainForm, TheWorkbookIsWrittenOnlyWhereTheBuildHasAWriter) {
    const TGatedWorkbook writer;
    // The casts give both elements one type; a braced list of a pointer and a bare nullptr would
    // not compile in a range for.
    for (const TWorkbookWriter* available : {static_cast<const TWorkbookWriter*>(&writer),
                                             static_cast<const TWorkbookWriter*>(nullptr)}) {
        SCOPED_TRACE(available == nullptr ? "no writer" : "a writer");
        TTempFolder folder;
        folder.Write("q1aa.log", FirstLog);
        TMainForm form(available);
        form.SetFolder(folder.Path());
        // Ticked in both rounds, so the writer alone makes the difference.
        form.SetWorkbook(true);
        TRecordingProgress progress;

        const TNotice notice = RunThrough(form, progress).value();

        const std::filesystem::path list = TodaysListFile(folder.Path());
        const std::string workbook =
            std::filesystem::path(list).replace_extension(".xlsx").filename().string();
        EXPECT_EQ(form.WorkbookAvailable(), available != nullptr);
        // Comparing with the writer's presence checks both directions: the file is there with a
        // writer and absent without one.
        EXPECT_EQ(std::filesystem::exists(folder / workbook), available != nullptr);
        EXPECT_EQ(notice.Text.find("Arkusz zapisany w pliku " + workbook) != std::string::npos,
                  available != nullptr)
            << notice.Text;
        // Where the box that has no room for the whole report sends the user for it.
        EXPECT_EQ(notice.DetailsKeptIn, available != nullptr
                                            ? "w pliku " + workbook + ", arkusz „Uwagi”"
                                            : "w raporcie zestawnik-cli");
    }
}

TEST(MainForm, TheRunGoesOnItsOwnThreadAndStartIsOffUntilTheViewFinishesIt) {
    TTempFolder folder;
    folder.Write("q1aa.log", FirstLog);
    TMainForm form;
    form.SetFolder(folder.Path());
    int changes = 0;
    // Set after SetFolder, so the counts below hold only what the run itself causes.
    form.Changed = [&] { ++changes; };
    // The gate and the progress are destroyed before the form, so the run that uses them must be
    // finished within the test.
    TGate reading;
    TRecordingProgress progress;
    std::thread::id runThread;
    // Called on the run's thread: it notes that thread, then stays in the gate until LetGo. The
    // test reads runThread only after Finish, when the run no longer writes it.
    progress.BeforeReading = [&] {
        runThread = std::this_thread::get_id();
        reading.Arrive();
    };
    std::thread::id endedOn;

    EXPECT_EQ(form.Start(progress, [&] { endedOn = std::this_thread::get_id(); }), std::nullopt);
    // The view's thread is free while the run reads.
    reading.WaitForArrival();
    EXPECT_TRUE(form.Running());
    EXPECT_EQ(changes, 1);
    // A second Start during a run is ignored without a notice, so an empty result alone does not
    // prove that a new run began.
    EXPECT_EQ(form.Start(progress, [] { FAIL() << "a second run"; }), std::nullopt);
    // Must come before Finish, which waits for the run; the other way round both would wait
    // forever.
    reading.LetGo();
    const TRunEnd end = form.Finish();

    EXPECT_FALSE(form.Running());
    // One call when the run starts and one when it is finished, so a view can switch "Start" off
    // and on again.
    EXPECT_EQ(changes, 2);
    EXPECT_NE(runThread, std::this_thread::get_id());
    // The end callback runs on the run's thread, so a view has to pass the news to its own thread
    // before it calls Finish.
    EXPECT_EQ(endedOn, runThread);
    ASSERT_TRUE(end.Notice.has_value());
    EXPECT_EQ(end.Notice->Title, "Komunikat");
    EXPECT_FALSE(end.EndProgram);
    EXPECT_TRUE(std::filesystem::exists(TodaysListFile(folder.Path())));
}

TEST(MainForm, KoniecDuringTheReadingStopsTheRunAndKeepsTheEarlierFiles) {
    TTempFolder folder;
    folder.Write("q1aa.log", FirstLog);
    TMainForm form;
    form.SetFolder(folder.Path());
    form.SetCheck(true);
    TRecordingProgress quiet;
    RunThrough(form, quiet);
    // With a second log a completed run would write a list of two rows, so an unchanged list
    // proves that the run stopped.
    folder.Write("q2bb.log", FirstLog);
    // Taken after q2bb.log is added, since the new log is to stay in the folder as well.
    const std::vector<std::string> earlier = NamesIn(folder.Path());
    const std::string earlierList = ReadFileBytes(TodaysListFile(folder.Path()));
    TGate reading;
    TRecordingProgress progress;
    progress.BeforeReading = [&] { reading.Arrive(); };

    form.Start(progress, [] {});
    reading.WaitForArrival();
    // False means not yet: the program may end only when Finish returns EndProgram.
    EXPECT_FALSE(form.End());
    reading.LetGo();
    const TRunEnd end = form.Finish();

    EXPECT_EQ(end.Notice, std::nullopt);
    EXPECT_TRUE(end.EndProgram);
    EXPECT_EQ(NamesIn(folder.Path()), earlier);
    EXPECT_EQ(ReadFileBytes(TodaysListFile(folder.Path())), earlierList);
    // Without a run, "Koniec" ends the program at once.
    EXPECT_TRUE(form.End());
}

// A "Koniec" that comes once the outputs are being put in place finishes them all: the box says
// so and names what was replaced, then the program ends. (Where the workbook is made before any
// output is put in place, the stop comes in time instead, and every earlier file stays.)
TEST(MainForm, KoniecWhileTheOutputsArePutInPlaceFinishesThemAndSaysWhatWasReplaced) {
    TTempFolder folder;
    folder.Write("q1aa.log", FirstLog);
    TGate writing;
    TGatedWorkbook writer;
    TMainForm form(&writer);
    form.SetFolder(folder.Path());
    form.SetCheck(true);
    form.SetWorkbook(true);
    TRecordingProgress progress;
    // The writer has no gate yet, so this run goes through unheld and leaves the earlier outputs
    // that the second one replaces.
    RunThrough(form, progress);
    folder.Write("q2bb.log", FirstLog);
    const std::filesystem::path list = TodaysListFile(folder.Path());
    const std::string earlierList = ReadFileBytes(list);
    writer.Gate = &writing;

    form.Start(progress, [] {});
    writing.WaitForArrival();
    EXPECT_FALSE(form.End());
    writing.LetGo();
    const TRunEnd end = form.Finish();

    EXPECT_TRUE(end.EndProgram);
    // No notice means that the stop came in time; then the earlier list must be untouched. Both
    // outcomes are accepted, as the order of the outputs decides between them.
    if (!end.Notice) {
        EXPECT_EQ(ReadFileBytes(list), earlierList);
        return;
    }
    const std::string stem = list.stem().string();
    // Only the start is compared, because the check's own paragraph follows. "2 logi" shows that
    // the finished run took in the log added after the first one.
    EXPECT_TRUE(end.Notice->Text.starts_with(
        "Wybrano „Koniec”, gdy wyniki były już zapisywane: zapis dokończono.\n\n"
        "Analiza zakończona!\nWyniki zapisane w pliku " +
        list.filename().string() + ".\nArkusz zapisany w pliku " + stem +
        ".xlsx.\nKontrola QSO zapisana w pliku " + stem + " kontrola.txt i katalogu " + stem +
        " raporty.\n\nSprawdzono 2 logi."))
        << end.Notice->Text;
    EXPECT_NE(ReadFileBytes(list), earlierList);
}

TEST(Notice, DetailsShownAreAsManyAsFitThenWhatIsLeftOutAndWhereAllAre) {
    // Five remarks, one a line. When they do not fit, the closing line takes one of the lines
    // allowed: with 4 lines, 3 remarks are shown and 5 - 3 = 2 are left out; with 1 line, none is
    // shown and all 5 are counted. The Polish wording changes with the number left out: "2 dalsze
    // uwagi", but "5 dalszych uwag".
    const TNotice notice{.Details = "a\nb\nc\nd\ne", .DetailsKeptIn = "w pliku l.xlsx"};
    const struct {
        std::size_t Lines;
        std::string Shown;
    } cases[] = {
        {5, "a\nb\nc\nd\ne"},
        {9, "a\nb\nc\nd\ne"},
        {4, "a\nb\nc\n… i 2 dalsze uwagi (wszystkie w pliku l.xlsx)."},
        {2, "a\n… i 4 dalsze uwagi (wszystkie w pliku l.xlsx)."},
        {1, "… i 5 dalszych uwag (wszystkie w pliku l.xlsx)."},
    };
    for (const auto& [lines, shown] : cases) {
        EXPECT_EQ(DetailsShown(notice, lines), shown) << lines;
    }
    // Without remarks there is no closing line, even where no line is allowed.
    EXPECT_EQ(DetailsShown(TNotice{}, 0), "");
}

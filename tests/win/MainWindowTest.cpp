// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsFixture.h"

#include "FolderNames.h"
#include "GatedWorkbook.h"
#include "Layout.h"
#include "MainWindowControls.h"
#include "NoticeBox.h"
#include "ProgramRun.h"
#include "Wide.h"

#include <shlobj.h>
#include <windowsx.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Works the main window and the folder chooser through window messages, then checks the controls,
// the form's options, the notices, the files written and the registry. The helpers bring the
// expected table and the live controls into one form, text and rectangle by role, and compare
// them. In the tests a click changes the form, a run reads the form's choices and writes into the
// source folder, and its outcome comes back as notices. The tests wait for a run to end before
// they read its files or notices.
constexpr const char* FirstLog = "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\nCATEGORY: A LOW\r\n"
                                 "QSO: 3500 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n"
                                 "END-OF-LOG:\r\n";
// No QSO line and bare LF line ends: in a run this log gives a list line without a count and a
// remark in the notice's details.
constexpr const char* SecondLog = "START-OF-LOG: 2.0\nCALLSIGN: Q2BBB\nCATEGORY: B\n";

// Expected and measured controls share this type, so that ExpectSame can compare them field by
// field; Role is the key by which Shown finds the live control.
struct TShownControl {
    std::string Role;
    std::string Text;
    RECT Place; // left, top, right, bottom in the window's client area
};

// GetWindowRect gives screen coordinates. MapWindowPoints takes the rectangle as two points,
// left-top and right-bottom, and moves both into the window's client area, hence the count of 2.
RECT PlaceIn(HWND window, HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// A client rectangle starts at 0,0, so its right and bottom edges are the width and height.
SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// Each control of the window with its text and place, in the order of the expected ones.
std::vector<TShownControl> Shown(HWND window, const TLayout& layout,
                                 const std::vector<TShownControl>& expected) {
    std::vector<TShownControl> shown;
    for (const TShownControl& control : expected) {
        // A role without a control gives the text "(none)" in place of a window's text, so the
        // comparison fails under that role's name and the other controls are still checked.
        HWND handle = layout.Control(control.Role);
        shown.push_back({control.Role, handle == nullptr ? "(none)" : Utf8(WindowText(handle)),
                         PlaceIn(window, handle)});
    }
    return shown;
}

// The sizes are asserted first because the loop indexes both lists together. The checks inside the
// loop only record failures, so one run reports each control that is off, with its role from the
// trace.
void ExpectSame(const std::vector<TShownControl>& shown,
                const std::vector<TShownControl>& expected) {
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(expected[i].Role);
        EXPECT_EQ(shown[i].Text, expected[i].Text);
        EXPECT_EQ(shown[i].Place.left, expected[i].Place.left);
        EXPECT_EQ(shown[i].Place.top, expected[i].Place.top);
        EXPECT_EQ(shown[i].Place.right, expected[i].Place.right);
        // A drop-down list is no lower than its font needs (Wine's font needs more room than
        // 19 px), and stays inside the window.
        if (expected[i].Role == "driveBox") {
            // The drive box is expected to end at 208 + 19 = 227, and the chooser's client area is
            // 232 high. Four more pixels end at 231, still inside the window.
            EXPECT_GE(shown[i].Place.bottom, expected[i].Place.bottom);
            EXPECT_LE(shown[i].Place.bottom - expected[i].Place.bottom, 4);
        } else {
            EXPECT_EQ(shown[i].Place.bottom, expected[i].Place.bottom);
        }
    }
}

// The tables give a size, a RECT holds edges: At(184, 200, 75, 25) is {184, 200, 259, 225}.
RECT At(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// Every control of the main window's table where it is at 96 DPI in the client area, with its
// text; the version label says its own.
std::vector<TShownControl> MainControls() {
    std::vector<TShownControl> controls;
    // The expectation is built from the shared table, so a row changed there changes it too; the
    // chooser's places below are written out and have to be changed by hand.
    for (const TControlRow& row : MainWindowControls) {
        const TControlPlace place = InMainWindow(row);
        controls.push_back({std::string(row.Role),
                            row.Role == "versionLabel" ? "Wersja " ZESTAWNIK_PROJECT_VERSION
                                                       : std::string(row.Text),
                            At(place.Left, place.Top, place.Width, place.Height)});
    }
    return controls;
}

// Order matters here: the start test replaces the text of element 1, the drive box, by its index.
const std::vector<TShownControl> ChooserControls = {
    {"folderList", "", At(8, 8, 169, 193)},
    {"driveBox", "", At(8, 208, 169, 19)},
    {"chooseButton", "Wybierz", At(184, 200, 75, 25)},
    {"cancelButton", "Anuluj", At(272, 200, 75, 25)},
    {"fileList", "", At(184, 8, 161, 185)},
};

// Left, top, width and height are scaled each by itself and the far edges added up from them.
// Scaling the right edge directly can differ by a pixel: at 144 DPI, with halves rounded up, left
// 185 and width 75 give 278 + 113 = 391, while the edge 260 gives 390.
std::vector<TShownControl> ScaledBy(const std::vector<TShownControl>& controls, UINT dpi) {
    std::vector<TShownControl> scaled = controls;
    for (TShownControl& control : scaled) {
        RECT& place = control.Place;
        // The width and height have to be taken before left and top are overwritten, because place
        // refers to the rectangle being changed.
        const int width = Scaled(place.right - place.left, dpi);
        const int height = Scaled(place.bottom - place.top, dpi);
        place.left = Scaled(place.left, dpi);
        place.top = Scaled(place.top, dpi);
        place.right = place.left + width;
        place.bottom = place.top + height;
    }
    return scaled;
}

// A folder dropped from Explorer: the message's block of names.
HGLOBAL DroppedNames(const std::vector<std::filesystem::path>& names) {
    // Names in a drop block stand one after another, each closed by a zero, with one more zero to
    // end the list: "A" and "B" make A, 0, B, 0, 0, which is five wide characters or ten bytes
    // after the header.
    std::wstring list;
    for (const auto& name : names) {
        list += name.native();
        list += L'\0';
    }
    list += L'\0';
    const std::size_t size = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    // GHND gives a movable block filled with zeros, so the header fields not set below are zero.
    // The block is not freed here: under the rules of WM_DROPFILES the window that receives it
    // releases it.
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto* dropped = static_cast<DROPFILES*>(GlobalLock(block));
    // pFiles is an offset in bytes from the start of the header, so the names have to begin right
    // after it; fWide says that they are UTF-16.
    dropped->pFiles = sizeof(DROPFILES);
    dropped->fWide = TRUE;
    // The cast to char* makes the offset count bytes; added to a DROPFILES pointer it would count
    // whole headers.
    std::memcpy(reinterpret_cast<char*>(dropped) + sizeof(DROPFILES), list.data(),
                list.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    return block;
}

} // namespace

TEST_F(TWindowsTest, StartsAtThePlacesAndSizesOfEveryControl) {
    HWND main = MainWindow->Window();
    HWND chooser = MainWindow->Chooser().Window();
    // The sizes and places below are those of 96 DPI, so a screen of another scale shows up here
    // first.
    EXPECT_EQ(GetDpiForWindow(main), USER_DEFAULT_SCREEN_DPI);
    EXPECT_EQ(ClientSize(main).cx, 481);
    EXPECT_EQ(ClientSize(main).cy, 229);
    EXPECT_EQ(ClientSize(chooser).cx, 351);
    EXPECT_EQ(ClientSize(chooser).cy, 232);
    EXPECT_EQ(WindowText(main), L"Zestawnik");
    EXPECT_EQ(WindowText(chooser), L"Wybór folderu");
    // Fixed frames; the main window can be minimised, not maximised.
    const auto mainStyle = GetWindowLongPtrW(main, GWL_STYLE);
    // Masking three style bits and comparing with one checks them together: the minimise box is
    // there, the sizing frame and the maximise box are not.
    EXPECT_EQ(mainStyle & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX), WS_MINIMIZEBOX);
    EXPECT_EQ(GetWindowLongPtrW(chooser, GWL_STYLE) & WS_THICKFRAME, 0);
    EXPECT_EQ(GetWindow(chooser, GW_OWNER), main);
    EXPECT_TRUE(Visible(main));
    EXPECT_FALSE(Visible(chooser));

    ExpectSame(Shown(main, MainWindow->Layout(), MainControls()), MainControls());
    // A copy, because the drive's text depends on this test's temporary folder.
    std::vector<TShownControl> chooserControls = ChooserControls;
    // The chooser's drives are the fixture's folders, shown by their paths.
    chooserControls[1].Text = PathToUtf8(Disk.Path());
    ExpectSame(Shown(chooser, MainWindow->Chooser().Layout(), chooserControls), chooserControls);

    EXPECT_TRUE(GetWindowLongPtrW(Main("folderEdit"), GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(Ticked(Main("categoryBox")));
    EXPECT_TRUE(Ticked(Main("firstLetterButton")));
    EXPECT_FALSE(Ticked(Main("wholeCategoryButton")));
    EXPECT_TRUE(Ticked(Main("addressAsWholeBox")));
    // Ticked though hidden: the box shows only while "adres" is ticked, yet it has a state from
    // the start.
    EXPECT_FALSE(Visible(Main("addressAsWholeBox")));
    EXPECT_TRUE(Ticked(Main("callSignBox")));
    // Ticked and disabled, so the user cannot untick the call sign.
    EXPECT_FALSE(IsWindowEnabled(Main("callSignBox")));
    EXPECT_TRUE(IsWindowEnabled(Main("workbookBox")));
    EXPECT_FALSE(Visible(Main("progressBar")));
    EXPECT_EQ(GetFocus(), Main("startButton"));
    // The boxes as they stand give the list a default run writes.
    EXPECT_EQ(Form.Options(), TListOptions{});
}

// Each expected order ends with the control it began with, which shows that Tab comes round to the
// start.
TEST_F(TWindowsTest, TabGoesThroughTheControlsInTheirOrder) {
    // The hidden addressAsWholeBox and the disabled callSignBox take no focus; the radio buttons
    // of one group are one stop, the ticked one.
    EXPECT_EQ(TabOrder(MainWindow->Window(), MainWindow->Layout()),
              (std::vector<std::string>{"startButton", "chooseButton", "folderEdit", "emailBox",
                                        "operatorsBox", "nameBox", "addressBox", "pointsBox",
                                        "qsoCountBox", "categoryBox", "firstLetterButton",
                                        "cabrillo3Box", "workbookBox", "utf8Box", "qsoCheckBox",
                                        "endButton", "startButton"}));
    EXPECT_EQ(TabOrder(MainWindow->Chooser().Window(), MainWindow->Chooser().Layout()),
              (std::vector<std::string>{"folderList", "driveBox", "chooseButton", "cancelButton",
                                        "fileList", "folderList"}));
}

TEST_F(TWindowsTest, OnAScreenOf144DpiBothWindowsGrowAndNoTextIsClipped) {
    constexpr UINT dpi = 144;
    // Ticking the address box brings up the hidden addressAsWholeBox, so it is on show when the
    // places and texts are checked.
    Click(Main("addressBox"));
    for (HWND window : {MainWindow->Window(), MainWindow->Chooser().Window()}) {
        RECT suggested{};
        // WM_DPICHANGED carries a suggested rectangle. The test hands in the window's present one,
        // so the growth checked below cannot come from the suggestion; the window has to work out
        // its new size itself.
        GetWindowRect(window, &suggested);
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
    }
    HWND main = MainWindow->Window();
    HWND chooser = MainWindow->Chooser().Window();
    // A factor of 1.5 with halves rounded up: 481 gives 721.5 and so 722, 229 gives 344, 351 gives
    // 527, and 232 gives exactly 348.
    EXPECT_EQ(ClientSize(main).cx, 722);
    EXPECT_EQ(ClientSize(main).cy, 344);
    EXPECT_EQ(ClientSize(chooser).cx, 527);
    EXPECT_EQ(ClientSize(chooser).cy, 348);
    const std::vector<TShownControl> expected = ScaledBy(MainControls(), dpi);
    ExpectSame(Shown(main, MainWindow->Layout(), expected), expected);
    for (const auto& control : MainWindow->Layout().Controls()) {
        EXPECT_TRUE(TextFits(control.Handle, dpi)) << control.Role;
    }
    for (const auto& control : MainWindow->Chooser().Layout().Controls()) {
        // The fixture's drives are long paths; a drive letter and its label fit.
        if (control.Role != "driveBox") {
            EXPECT_TRUE(TextFits(control.Handle, dpi)) << control.Role;
        }
    }
    const auto font = reinterpret_cast<HFONT>(SendMessageW(Main("startButton"), WM_GETFONT, 0, 0));
    LOGFONTW description{};
    GetObjectW(font, sizeof(description), &description);
    // A negative lfHeight is the height of the characters, not of their cell; 12 pixels at 144 DPI
    // match 8 at 96.
    EXPECT_EQ(description.lfHeight, -12);
}

TEST_F(TWindowsTest, EachBoxSetsItsOption) {
    // A pointer to the member lets one loop read a different option for each box.
    struct TCase {
        std::string_view Role;
        bool TListOptions::*Option;
    };
    const TCase cases[] = {
        {"categoryBox", &TListOptions::Category},   {"qsoCountBox", &TListOptions::QsoCount},
        {"pointsBox", &TListOptions::Points},       {"emailBox", &TListOptions::Email},
        {"operatorsBox", &TListOptions::Operators}, {"nameBox", &TListOptions::Name},
        {"addressBox", &TListOptions::Address},     {"cabrillo3Box", &TListOptions::Cabrillo3},
        {"utf8Box", &TListOptions::Utf8},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Role);
        // The state before is read, not assumed, because the boxes start differently: the category
        // is ticked, the address is not. The click has to turn over both the form's option and the
        // tick.
        const bool before = Form.Options().*each.Option;
        Click(Main(each.Role));
        EXPECT_EQ(Form.Options().*each.Option, !before);
        EXPECT_EQ(Ticked(Main(each.Role)), !before);
    }
    // The radio buttons stay out of the loop, since they choose a value instead of turning a flag
    // over: a click on one has to clear the other.
    Click(Main("wholeCategoryButton"));
    EXPECT_EQ(Form.Options().CategoryMode, cmWhole);
    EXPECT_FALSE(Ticked(Main("firstLetterButton")));
    Click(Main("firstLetterButton"));
    EXPECT_EQ(Form.Options().CategoryMode, cmFirstLetter);
    // The workbook is a choice of the form itself and not a member of the list options, so it has
    // its own check.
    Click(Main("workbookBox"));
    EXPECT_TRUE(Form.Workbook());

    // "adres" is ticked now: "Adres jako całość" shows, and keeps its state when hidden again.
    EXPECT_TRUE(Visible(Main("addressAsWholeBox")));
    // The order matters: this box is clicked while it shows, which unticks it, and the next click
    // hides it. The last check then tells a kept state from one set back to ticked.
    Click(Main("addressAsWholeBox"));
    Click(Main("addressBox"));
    EXPECT_FALSE(Visible(Main("addressAsWholeBox")));
    EXPECT_FALSE(Form.Options().AddressAsWhole);
}

// Modal over the main window: its boxes take no click while the chooser shows, however the
// chooser is left.
TEST_F(TWindowsTest, TheChooserIsModalOverTheMainWindowUntilItIsLeft) {
    HWND chooser = MainWindow->Chooser().Window();
    // One entry for each way out. The lambdas capture nothing, so they convert to plain function
    // pointers, and each uses only the handle it needs.
    const struct {
        const char* Way;
        void (*Leave)(HWND window, HWND button);
    } leavings[] = {
        {"Wybierz", [](HWND, HWND button) { Click(button); }},
        {"Anuluj", [](HWND window, HWND) { SendMessageW(window, WM_COMMAND, IDCANCEL, 0); }},
        {"close box", [](HWND window, HWND) { SendMessageW(window, WM_CLOSE, 0, 0); }},
    };
    for (const auto& leaving : leavings) {
        SCOPED_TRACE(leaving.Way);
        Click(Main("chooseButton"));
        EXPECT_TRUE(Visible(chooser));
        EXPECT_EQ(GetWindow(chooser, GW_OWNER), MainWindow->Window());
        // Being owned only keeps the chooser above the main window; it is the disabling that stops
        // clicks there, so each way out has to enable the window again.
        EXPECT_FALSE(IsWindowEnabled(MainWindow->Window()));
        leaving.Leave(chooser, Chooser("chooseButton"));
        EXPECT_FALSE(Visible(chooser));
        EXPECT_TRUE(IsWindowEnabled(MainWindow->Window()));
    }
}

TEST_F(TWindowsTest, StartWithoutAFolderShowsTheErrorAndDoesNothingElse) {
    StartAndWait();
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0], (TNotice{.Kind = TNoticeKind::Error,
                                   .Title = "Error",
                                   .Text = "Brak katalogu źródłowego!"}));
    // The missing folder has to be found before anything is written, so the disk stays empty.
    EXPECT_TRUE(NamesIn(Disk.Path()).empty());
}

TEST_F(TWindowsTest, KontrolaQsoChecksTheQsosAndTheMessageSaysWhatItFound) {
    // The two logs name each other, with times a minute apart, and the QSO still counts as
    // confirmed on both sides: 2 QSOs in 2 logs, 2 confirmed, 100%.
    Disk.Write("q1aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                           "QSO: 3500 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n");
    Disk.Write("q9zz.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q9ZZ\r\n"
                           "QSO: 3500 CW 2026-12-05 1201 Q9ZZ 599 001 Q1AA 599 001\r\n");
    Form.SetFolder(Disk.Path());

    Click(Main("qsoCheckBox"));
    EXPECT_TRUE(Form.Check());
    StartAndWait();

    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_TRUE(Notices[0].Text.ends_with("\n\nKontrola QSO: 2 QSO w 2 logach, potwierdzone 2 "
                                          "(100,0%), brak w logu 0, błędny znak 0, unikalne 0."))
        << Notices[0].Text;
    // The check's file and folder are named after the list, so the expected names come from the
    // list's own stem.
    const std::string stem = PathToUtf8(TodaysListFile(Disk.Path()).stem());
    // The line breaks at both ends make sure that the sentence is a whole line of the message.
    EXPECT_NE(Notices[0].Text.find("\nKontrola QSO zapisana w pliku " + stem +
                                   " kontrola.txt i katalogu " + stem + " raporty.\n"),
              std::string::npos)
        << Notices[0].Text;
    EXPECT_EQ(Notices[0].FolderToOpen, Disk.Path());
    // The bar went through the check last: the check of the QSOs, then each log's report.
    EXPECT_EQ(SendMessageW(Main("progressBar"), PBM_GETRANGE, FALSE, 0), 3);
    // Range and position both end at 3: one step for the check and one for each of the two
    // reports.
    EXPECT_EQ(SendMessageW(Main("progressBar"), PBM_GETPOS, 0, 0), 3);
    EXPECT_TRUE(IsWindowEnabled(Main("startButton")));
}

// The run held while it writes its outputs: the window answers, "Start" is off, and "Koniec" or
// the close box end the program once the run has ended, with no notice when it stopped in time,
// or the one that says the outputs were finished.
TEST_F(TWindowsTest, DuringARunTheWindowAnswersAndKoniecEndsTheProgramOnceTheRunIsOver) {
    const struct {
        const char* Name;
        void (*End)(TMainWindow&);
    } cases[] = {
        {"Koniec", [](TMainWindow& window) { Click(window.Control("endButton")); }},
        {"close box", [](TMainWindow& window) { SendMessageW(window.Window(), WM_CLOSE, 0, 0); }},
    };
    for (const auto& [name, end] : cases) {
        SCOPED_TRACE(name);
        const std::filesystem::path folder = Disk / name;
        std::filesystem::create_directory(folder);
        Disk.Write(std::string(name) + "/q1aa.log", FirstLog);
        // Declared before the form and the window, the gate and the writer are destroyed after
        // them, so the form does not outlive the writer it points to.
        TGate writing;
        TGatedWorkbook writer;
        writer.Gate = &writing;
        // The case needs its own form and window, because the fixture's form was not made with
        // this gated writer.
        TMainForm form(&writer);
        form.SetFolder(folder);
        // The gate sits in the workbook's writer, so without a workbook the run would not come to
        // it and the wait for its arrival would not end.
        form.SetWorkbook(true);
        TFolderBrowser browser(form, {Disk.Path()}, Disk.Path());
        TMainWindow window(form, browser);
        int endings = 0;
        // Counts the calls, so that a program ended twice fails as well as one not ended.
        window.Ended = [&] { ++endings; };
        std::vector<TNotice> shown;
        // Collects this case's notices in a list of its own, so the checks below see no others.
        ReplaceNoticeBox(
            [&](HWND, const TNotice& notice, const TSendChoice&) { shown.push_back(notice); });

        Click(window.Control("startButton"));
        writing.WaitForArrival();
        // The wait above blocked the window's own thread, so messages have queued up. PeekMessageW
        // takes those that are there and returns when there are none, while GetMessageW would
        // block with the run still held.
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            DispatchMessageW(&message);
        }
        EXPECT_FALSE(IsWindowEnabled(window.Control("startButton")));
        EXPECT_TRUE(Visible(window.Control("progressBar")));
        end(window);
        // The run is still held at the gate, so the program must not have ended yet; only after
        // this check is the gate opened.
        EXPECT_EQ(endings, 0);
        writing.LetGo();
        WaitForTheRunOf(form);

        EXPECT_EQ(endings, 1);
        // Either outcome is allowed, but notice and file have to agree: with no notice there must
        // be no list, and with one the list must be there.
        if (shown.empty()) {
            EXPECT_FALSE(std::filesystem::exists(TodaysListFile(folder)));
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(shown[0].Text.starts_with("Wybrano „Koniec”, gdy wyniki były już "
                                                  "zapisywane: zapis dokończono.\n\nAnaliza "
                                                  "zakończona!"))
                << shown[0].Text;
            EXPECT_TRUE(std::filesystem::exists(TodaysListFile(folder)));
        }
    }
}

TEST_F(TWindowsTest, RunFromTheChooserWritesTheListAndTheWorkbookAndReportsThem) {
    const std::string folderName = "Zawody Łączności";
    std::filesystem::create_directory(Disk / folderName);
    // Folder and file names hold Polish letters and a space, so the run also covers turning such
    // names between UTF-8 and wide text.
    Disk.Write(folderName + "/q1aa.log", FirstLog);
    Disk.Write(folderName + "/Q2BBB żółw.cbr", SecondLog);
    // Not a log by its extension: it has to be missing from the list and named in the details as
    // skipped.
    Disk.Write(folderName + "/uwagi.txt", "nie log\n");

    Click(Main("chooseButton"));
    ASSERT_TRUE(Visible(MainWindow->Chooser().Window()));
    OpenFolder(Wide(folderName));
    Click(Chooser("chooseButton"));
    EXPECT_FALSE(Visible(MainWindow->Chooser().Window()));
    const std::filesystem::path folder = Disk / folderName;
    // The path the chooser hands over has to reach the form's field before the run starts from it.
    EXPECT_EQ(WindowText(Main("folderEdit")), folder.native());

    Click(Main("qsoCountBox"));
    Click(Main("workbookBox"));
    StartAndWait();

    const std::filesystem::path list = TodaysListFile(folder);
    // The last column is the QSO count just switched on: 1 for the first log, blanks for the log
    // with no QSO line. Both lines end in CRLF, although the second log itself uses bare LF.
    EXPECT_EQ(ReadFileBytes(list), "Q1AA   A       1  \r\n"
                                   "Q2BBB  B          \r\n");
    // The workbook stands beside the list and differs from it only in its extension.
    std::filesystem::path workbook = list;
    workbook.replace_extension(".xlsx");
    EXPECT_TRUE(std::filesystem::is_regular_file(workbook));
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0].Kind, TNoticeKind::Information);
    EXPECT_EQ(Notices[0].Title, "Komunikat");
    EXPECT_TRUE(Notices[0].Text.starts_with("Analiza zakończona!\nWyniki zapisane w pliku " +
                                            PathToUtf8(list.filename())))
        << Notices[0].Text;
    // One remark to a line: first the file that was skipped, then the log that was read but has no
    // QSO.
    EXPECT_EQ(Notices[0].Details, "Pominięty plik: uwagi.txt (nazwa bez .log, .cbr i .edi).\n"
                                  "Log bez linii QSO: Q2BBB żółw.cbr.");
    EXPECT_EQ(Notices[0].FileToOpen, list);
    EXPECT_FALSE(Visible(Main("progressBar")));
    EXPECT_EQ(SendMessageW(Main("progressBar"), PBM_GETRANGE, FALSE, 0), 3);
    // The chooser, still at that folder, shows the new list and workbook among the logs.
    const std::vector<std::string> files = ItemTexts(Chooser("fileList"));
    EXPECT_NE(std::find(files.begin(), files.end(), PathToUtf8(list.filename())), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), PathToUtf8(workbook.filename())), files.end());
}

TEST_F(TWindowsTest, FailedRunShowsTheFailureAndKeepsTheEarlierList) {
    Disk.Write("q1aa.log", FirstLog);
    Form.SetFolder(Disk.Path());
    StartAndWait();
    const std::filesystem::path list = TodaysListFile(Disk.Path());
    // The second run would write to the same list name, so its bytes are kept here to show
    // afterwards that the failed run left them alone.
    const std::string earlier = ReadFileBytes(list);
    // Without this the first run's notice would be counted with the second's.
    Notices.clear();
    // Held open by another program that shares it with no one.
    Disk.Write("q2bb.log", SecondLog);
    // A share mode of 0 refuses other attempts to open the file while this handle lives, so the
    // handle has to stay open until the run is over.
    const HANDLE held = CreateFileW((Disk / "q2bb.log").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    StartAndWait();
    CloseHandle(held);

    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0].Kind, TNoticeKind::Error);
    EXPECT_EQ(Notices[0].Title, "Zestawnik");
    // Only the part up to the colon is compared; the reason that follows is left open.
    EXPECT_TRUE(Notices[0].Text.starts_with("Nie można otworzyć pliku " +
                                            PathToUtf8(Disk / "q2bb.log") + ": "))
        << Notices[0].Text;
    EXPECT_EQ(ReadFileBytes(list), earlier);
    EXPECT_FALSE(Visible(Main("progressBar")));
}

TEST_F(TWindowsTest, AFolderDroppedOnTheWindowIsTheSourceFolder) {
    std::filesystem::create_directory(Disk / "zawody ąę");
    std::filesystem::create_directory(OtherDisk / "inne");
    // Sent, not posted, so the drop has been handled by the time the field is read.
    SendMessageW(MainWindow->Window(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(DroppedNames({Disk / "zawody ąę"})), 0);
    EXPECT_EQ(WindowText(Main("folderEdit")), (Disk / "zawody ąę").native());
    EXPECT_TRUE(Notices.empty());

    // Two at once are refused, as two folders on the command line are; nothing changes.
    SendMessageW(MainWindow->Window(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(DroppedNames({OtherDisk / "inne", Disk.Path()})), 0);
    // The field still shows the folder from the first drop, so neither of the two refused names
    // was taken.
    EXPECT_EQ(WindowText(Main("folderEdit")), (Disk / "zawody ąę").native());
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0].Kind, TNoticeKind::Error);
}

TEST_F(TWindowsTest, KoniecAndTheCloseBoxKeepTheChoicesInTheRegistry) {
    Disk.Write("q1aa.log", FirstLog);
    Form.SetFolder(Disk.Path());
    Click(Main("utf8Box"));
    Click(Main("qsoCheckBox"));
    // The whole category differs from the default, so a form that restored nothing would fail the
    // check below.
    Click(Main("wholeCategoryButton"));
    Click(Main("endButton"));
    EXPECT_EQ(Endings, 1);
    EXPECT_EQ(Store.Flag("options/utf8"), true);
    EXPECT_EQ(Store.Flag("options/check"), true);
    EXPECT_EQ(Store.Path("folder"), Disk.Path());

    // A fresh form reads the choices back, which shows that the stored values are enough to
    // rebuild them without the window that saved them.
    TMainForm restored;
    restored.Restore(Store);
    EXPECT_EQ(restored.Folder(), Disk.Path());
    EXPECT_TRUE(restored.Options().Utf8);
    EXPECT_TRUE(restored.Check());
    EXPECT_EQ(restored.Options().CategoryMode, cmWhole);

    // Turned back to false first, so the stored value can change only if the close box saves too
    // and writes over the earlier true.
    Click(Main("utf8Box"));
    SendMessageW(MainWindow->Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(Endings, 2);
    EXPECT_EQ(Store.Flag("options/utf8"), false);
}

TEST_F(TWindowsTest, TheWindowsListIsTheCommandLinesByteForByte) {
    // The examples, in a folder and under names with Polish letters; the command line's list is
    // the Linux build's, byte for byte, as check-windows sees.
    const std::filesystem::path folder = Disk / "Zawody Łączności 2026";
    std::filesystem::create_directory(folder);
    for (const auto& log : std::filesystem::directory_iterator(ZESTAWNIK_EXAMPLES)) {
        // Sub-folders of the examples are left out, as copy_file copies single files.
        if (log.is_regular_file()) {
            std::filesystem::copy_file(log.path(), folder / log.path().filename());
        }
    }
    // One log gets a name with Polish letters, so both programs have to open such a file.
    std::filesystem::rename(folder / "q1aa.log", folder / PathFromUtf8("Q1AA źródło.log"));
    // The command line's list goes into Disk, not into the folder of logs, so the window's run
    // does not meet it among its input.
    const TProgramResult cli = RunProgram(
        ZESTAWNIK_CLI_PROGRAM,
        {"--qso", "--name", "--address", "-o", PathToUtf8(Disk / "wiersz.txt"), PathToUtf8(folder)},
        Disk.Path());
    ASSERT_EQ(cli.Status, 0) << cli.Err;

    Form.SetFolder(folder);
    // These boxes answer to --qso, --name and --address above; the two sets have to stay the same,
    // or the lists differ for that reason alone.
    for (const char* role : {"qsoCountBox", "nameBox", "addressBox"}) {
        Click(Main(role));
    }
    StartAndWait();
    ASSERT_EQ(Notices.size(), 1u);
    // A failed run has another title, so this makes sure that a finished list is compared.
    EXPECT_EQ(Notices[0].Title, "Komunikat");
    EXPECT_EQ(ReadFileBytes(TodaysListFile(folder)), ReadFileBytes(Disk / "wiersz.txt"));
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsFixture.h"

#include "Layout.h"
#include "MachineDrives.h"
#include "NoticeBox.h"
#include "Wide.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Exercises the completion dialog, the settings kept in the registry and the list of drives. The
// dialog tests pass ShowTaskDialog a callback that works the open dialog through messages and
// copies its texts and rectangles into locals; the expectations run on those copies after the call
// returns. The Esc test also shares two globals with a timer callback, which closes a dialog that
// stayed open. The registry test clears the test key before and after itself, so it starts from no
// stored values.
bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

TEST_F(TWindowsTest, TheCompletionBoxIsATaskDialogWithTheReportAndTheListToOpen) {
    // The details are the only text that depends on the expander, so the texts are read twice,
    // before and after the click on it.
    const TNotice notice{.Kind = TNoticeKind::Information,
                         .Title = "Komunikat",
                         .Text = "Analiza zakończona!",
                         .Details = "Log bez linii QSO: Q2BBB.cbr.",
                         .FileToOpen = Disk / "lista.txt",
                         .FolderToOpen = Disk.Path()};
    bool shown = false;
    std::wstring title;
    std::vector<std::string> collapsed;
    std::vector<std::string> expanded;
    // The callback has to end by pressing OK, since the modal dialog would otherwise wait for a
    // user and the test would hang.
    ShowTaskDialog(MainWindow->Window(), notice, [&](HWND dialog) {
        shown = true;
        title = WindowText(dialog);
        collapsed = TextsIn(dialog);
        if (HWND details = ChildWithText(dialog, L"Pokaż szczegóły")) {
            SendMessageW(details, BM_CLICK, 0, 0);
        }
        expanded = TextsIn(dialog);
        SendMessageW(dialog, TDM_CLICK_BUTTON, IDOK, 0);
    });
    // Without this check a callback that did not run would leave the lists empty, and the check
    // that the details are hidden would pass for nothing.
    ASSERT_TRUE(shown);
    EXPECT_EQ(title, L"Komunikat");
    for (const char* text :
         {"Analiza zakończona!", "Otwórz listę", "Otwórz folder", "Pokaż szczegóły", "OK"}) {
        EXPECT_TRUE(Holds(collapsed, text)) << text;
    }
    EXPECT_FALSE(Holds(collapsed, "Log bez linii QSO: Q2BBB.cbr."));
    EXPECT_TRUE(Holds(expanded, "Ukryj szczegóły"));
    EXPECT_TRUE(Holds(expanded, "Log bez linii QSO: Q2BBB.cbr."));
}

namespace {

// Closes a dialog that Esc did not close, so that the test goes on to fail.
bool EscapeFailed = false;
// A timer procedure gets no pointer of the caller's, so the dialog's handle and the result pass
// through globals.
HWND EscapedDialog = nullptr;
// Windows timers repeat, so the first call ends its own. The timer is still set when Esc has
// worked; IsWindow then finds no dialog and the flag stays false.
void CALLBACK CloseTheDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (IsWindow(EscapedDialog) != FALSE) {
        EscapeFailed = true;
        SendMessageW(EscapedDialog, TDM_CLICK_BUTTON, IDOK, 0);
    }
}

} // namespace

// 75 remarks: the dialog, its details open, stays inside the work area of its screen, showing as
// many as it has room for and then how many more there are and where they all are; Esc closes it.
TEST_F(TWindowsTest, TheCompletionBoxFitsItsScreenWithItsDetailsOpenAndEscClosesIt) {
    std::string details;
    for (int i = 0; i < 75; ++i) {
        // The names run from 100 to 174, and only the first remark has no line break before it, so
        // the text has no empty line.
        details += (i == 0 ? "" : "\n") + std::string("Pominięty plik: uwagi ") +
                   std::to_string(100 + i) + ".txt (nazwa bez .log, .cbr i .edi).";
    }
    const TNotice notice{.Kind = TNoticeKind::Information,
                         .Title = "Komunikat",
                         .Text = "Analiza zakończona!\nWyniki zapisane w pliku lista.txt.\n\n"
                                 "Sprawdzono 1 log.\nUwagi: 75.",
                         .Details = details,
                         .DetailsKeptIn = "w pliku lista.xlsx, arkusz „Uwagi”",
                         .FileToOpen = Disk / "lista.txt",
                         .FolderToOpen = Disk.Path()};
    bool shown = false;
    RECT frame{};
    RECT work{};
    std::vector<std::string> expanded;
    // The flag is a global, so it is cleared before each use.
    EscapeFailed = false;
    ShowTaskDialog(MainWindow->Window(), notice, [&](HWND dialog) {
        shown = true;
        if (HWND more = ChildWithText(dialog, L"Pokaż szczegóły")) {
            SendMessageW(more, BM_CLICK, 0, 0);
        }
        expanded = TextsIn(dialog);
        // Measured after the details are opened, when the dialog is at its tallest.
        GetWindowRect(dialog, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
        work = monitor.rcWork;
        EscapedDialog = dialog;
        // Posted, not sent, so that Esc passes through the dialog's message loop as a keystroke
        // does; the callback returns first, and the timer gives it five seconds.
        PostMessageW(dialog, WM_KEYDOWN, VK_ESCAPE, 0);
        SetTimer(nullptr, 0, 5000, CloseTheDialog);
    });
    ASSERT_TRUE(shown);
    EXPECT_FALSE(EscapeFailed);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.bottom, work.bottom) << "work area " << work.bottom - work.top;
    // The count of remaining remarks marks the details text; the same string has to begin with the
    // first remark.
    const auto tail = std::find_if(expanded.begin(), expanded.end(), [](const std::string& text) {
        return text.find("… i ") != std::string::npos;
    });
    ASSERT_NE(tail, expanded.end());
    EXPECT_TRUE(tail->starts_with("Pominięty plik: uwagi 100.txt")) << *tail;
    EXPECT_TRUE(tail->ends_with(" dalszych uwag (wszystkie w pliku lista.xlsx, arkusz „Uwagi”)."))
        << *tail;
}

TEST(RegistrySettingsStore, KeepsFlagsAndPathsUnderTheKeysSubKeys) {
    // Values left by an interrupted run would spoil the checks for absent ones.
    RemoveTestSettings();
    TRegistrySettingsStore store(TestSettingsKey());
    EXPECT_EQ(store.Flag("options/utf8"), std::nullopt);
    EXPECT_EQ(store.Path("folder"), std::filesystem::path());

    const std::filesystem::path folder = L"C:\\Zawody Łączności\\2026 żółw";
    store.SetFlag("options/utf8", true);
    // A stored false has to read back as false, which differs from the nullopt of a flag that was
    // not stored.
    store.SetFlag("CheckBox1", false);
    store.SetPath("folder", folder);
    store.Sync();
    EXPECT_EQ(store.Flag("options/utf8"), true);
    EXPECT_EQ(store.Flag("CheckBox1"), false);
    EXPECT_EQ(store.Path("folder"), folder);
    // Where another program, regedit, finds them.
    DWORD value = 0;
    DWORD size = sizeof(value);
    // The slash in "options/utf8" splits the sub-key from the value's name. RRF_RT_REG_DWORD makes
    // the call fail for a value of another type, so the type is checked too.
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, (TestSettingsKey() + L"\\options").c_str(), L"utf8",
                           RRF_RT_REG_DWORD, nullptr, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 1u);

    store.Remove("options/utf8");
    store.Remove("folder");
    EXPECT_EQ(store.Flag("options/utf8"), std::nullopt);
    EXPECT_EQ(store.Path("folder"), std::filesystem::path());
    RemoveTestSettings();
}

TEST(MachineDrives, AreTheDriveLettersEachShownWithItsLabel) {
    const std::vector<std::filesystem::path> drives = MachineDrives();
    // Wine's prefix has its C: drive, as every Windows has one.
    ASSERT_NE(std::find(drives.begin(), drives.end(), std::filesystem::path(L"C:\\")),
              drives.end());
    for (const auto& drive : drives) {
        const std::wstring text = DriveText(drive);
        const std::wstring letter = drive.native().substr(0, 2);
        EXPECT_TRUE(text == letter || text.ends_with(L" (" + letter + L")")) << Utf8(text);
    }
}

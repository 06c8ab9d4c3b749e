// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsFixture.h"

#include "ListFileName.h"
#include "NoticeBox.h"
#include "Wide.h"

#include <commctrl.h>
#include <windowsx.h>

// Makes the windows over an emptied registry key, drives them by messages as a user would, and
// reads texts, tab order and text sizes back from the live controls. Notices go to a recorder, so
// no test stops at a box waiting for an answer. Clicks return while a run is still going on;
// PumpUntil then dispatches messages on the test's own thread until the awaited state is there.
TWindowsTest::TWindowsTest() {
    RemoveTestSettings();
    Form.KeepChoicesIn(&Store);
    MainWindow = std::make_unique<TMainWindow>(Form, Browser);
    MainWindow->Ended = [this] { ++Endings; };
    ReplaceNoticeBox([this](HWND owner, const TNotice& notice, const TSendChoice& send) {
        EXPECT_EQ(owner, MainWindow->Window());
        Notices.push_back(notice);
        LastSend = send;
    });
}

TWindowsTest::~TWindowsTest() {
    // The recorder holds this object's address, so it is taken out before the object goes. The
    // windows go before the key is emptied, so nothing they might keep while closing is left
    // behind.
    ReplaceNoticeBox({});
    MainWindow.reset();
    RemoveTestSettings();
}

void TWindowsTest::Click(HWND control) {
    SendMessageW(control, BM_CLICK, 0, 0);
}

void TWindowsTest::OpenFolder(const std::wstring& label) {
    HWND list = Chooser("folderList");
    const auto row = ListBox_FindStringExact(list, -1, label.c_str());
    // A label not found gives -1. The assertion leaves only this function: the calling test goes
    // on, marked as failed.
    ASSERT_GE(row, 0) << Utf8(label);
    ListBox_SetCurSel(list, row);
    // A list box reports a double-click to its parent by this message, with the control's number
    // in the low word and the event in the high one. A real double-click selects the row first,
    // hence the order here.
    SendMessageW(MainWindow->Chooser().Window(), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(list), LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
}

std::vector<std::string> TWindowsTest::ItemTexts(HWND list) {
    std::vector<std::string> texts;
    for (int row = 0; row < ListBox_GetCount(list); ++row) {
        // The length leaves out the terminating null that the call writes as well: "abc" needs 4
        // characters, and the resize then cuts the text back to 3.
        std::wstring text(static_cast<std::size_t>(ListBox_GetTextLen(list, row)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(ListBox_GetText(list, row, text.data())));
        texts.push_back(Utf8(text));
    }
    return texts;
}

void TWindowsTest::StartAndWait() {
    Click(Main("startButton"));
    WaitForTheRun();
}

void TWindowsTest::WaitForTheRunOf(const TMainForm& form) {
    PumpUntil([&form] { return !form.Running(); });
}

bool TWindowsTest::Ticked(HWND box) {
    return Button_GetCheck(box) == BST_CHECKED;
}

std::filesystem::path TodaysListFile(const std::filesystem::path& folder) {
    return folder / PathFromUtf8(ListFileName(TodayShortDate()));
}

std::vector<std::string> TextsIn(HWND window) {
    std::vector<std::string> texts;
    // The callback is a plain function pointer, so the lambda captures nothing and gets the vector
    // through its LPARAM. Controls nested in other controls are visited too.
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) {
            const std::wstring text = WindowText(child);
            // Its own style: the dialog itself shows only after it is created.
            if (!text.empty() && (GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0) {
                reinterpret_cast<std::vector<std::string>*>(found)->push_back(Utf8(text));
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

HWND ChildWithText(HWND window, const std::wstring& text) {
    struct TSearch {
        const std::wstring* Text;
        HWND Found;
    } search{&text, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM parameter) {
            auto* wanted = reinterpret_cast<TSearch*>(parameter);
            if (WindowText(child) == *wanted->Text) {
                wanted->Found = child;
                // Ends the enumeration, so the first match wins. Hidden controls count as well,
                // unlike in TextsIn.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

void PumpUntil(const std::function<bool()>& condition) {
    const ULONGLONG started = GetTickCount64();
    while (!condition()) {
        ASSERT_LT(GetTickCount64() - started, 30000U) << "never happened";
        // Wakes at a new message or after 10 ms, as the condition may come true without one. The
        // queue is then emptied, because messages already seen but left there would not end the
        // next wait.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

std::wstring TestSettingsKey() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return L"Software\\Zestawnik\\ZestawnikTest\\" +
           Wide(std::string(test->test_suite_name()) + "." + test->name());
}

void RemoveTestSettings() {
    RegDeleteTreeW(HKEY_CURRENT_USER, TestSettingsKey().c_str());
}

std::vector<std::string> TabOrder(HWND window, const TLayout& layout) {
    std::vector<std::string> order;
    HWND control = layout.Controls().front().Handle;
    // The bound ends the walk when the tab key never returns to the first control; the closing
    // role is then missing from the result. Controls A and B in a ring give A, B, A.
    for (std::size_t step = 0; step <= layout.Controls().size(); ++step) {
        order.emplace_back(layout.RoleOf(control));
        control = GetNextDlgTabItem(window, control, FALSE);
        if (control == layout.Controls().front().Handle) {
            order.emplace_back(layout.RoleOf(control));
            break;
        }
    }
    return order;
}

bool TextFits(HWND control, UINT dpi) {
    const std::wstring text = WindowText(control);
    if (text.empty()) {
        return true;
    }
    HDC context = GetDC(control);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    // A fresh device context has the system font, so the control's own is selected for measuring
    // and the old one put back before the release.
    const HGDIOBJ old = SelectObject(context, font);
    SIZE extent{};
    GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(context, old);
    ReleaseDC(control, context);
    RECT place{};
    GetClientRect(control, &place);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    int room = place.right;
    wchar_t className[32]{};
    GetClassNameW(control, className, 32);
    if (lstrcmpiW(className, WC_BUTTONW) == 0) {
        // The type is a number in the style's low bits, not a set of flags, so it is masked and
        // compared whole. Unscaled, a check box 100 wide leaves 83 for its text, a push button 88.
        const DWORD kind = style & BS_TYPEMASK;
        // A box's indicator and the gap after it; a button's or a group's edges.
        room -= kind == BS_AUTOCHECKBOX || kind == BS_AUTORADIOBUTTON ? Scaled(13 + 4, dpi)
                                                                      : Scaled(2 * 6, dpi);
    }
    return extent.cx <= room && extent.cy <= place.bottom;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsFixture.h"

#include "ListFileName.h"
#include "NoticeBox.h"
#include "Wide.h"

#include <windowsx.h>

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
    ASSERT_GE(row, 0) << Utf8(label);
    ListBox_SetCurSel(list, row);
    SendMessageW(MainWindow->Chooser().Window(), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(list), LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
}

std::vector<std::string> TWindowsTest::ItemTexts(HWND list) {
    std::vector<std::string> texts;
    for (int row = 0; row < ListBox_GetCount(list); ++row) {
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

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
    ReplaceNoticeBox([this](HWND owner, const TNotice& notice) {
        EXPECT_EQ(owner, MainWindow->Window());
        Notices.push_back(notice);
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
    const ULONGLONG started = GetTickCount64();
    while (form.Running()) {
        ASSERT_LT(GetTickCount64() - started, 30000U) << "the run never ended";
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

bool TWindowsTest::Ticked(HWND box) {
    return Button_GetCheck(box) == BST_CHECKED;
}

std::filesystem::path TodaysListFile(const std::filesystem::path& folder) {
    return folder / PathFromUtf8(ListFileName(TodayShortDate()));
}

void RemoveTestSettings() {
    RegDeleteTreeW(HKEY_CURRENT_USER, TestSettingsKey);
}

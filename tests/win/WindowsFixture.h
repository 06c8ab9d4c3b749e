// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BuiltInWorkbook.h"
#include "FolderBrowser.h"
#include "FolderChooser.h"
#include "Layout.h"
#include "MainForm.h"
#include "MainWindow.h"
#include "Notice.h"
#include "NoticeBox.h"
#include "RegistrySettingsStore.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The registry key the running test keeps its choices under, emptied before and after it: a key
// of its own, as the tests run at the same time, each in its own process.
std::wstring TestSettingsKey();

// Both windows as the start-up makes them, over their form and browser, the chooser offering two
// drives made of temporary folders and starting at the first one's root. Notices are recorded,
// not shown. The windows are gone at the end of the test.
class TWindowsTest : public testing::Test {
protected:
    TWindowsTest();
    ~TWindowsTest() override;

    // A click, as the user's on the control.
    static void Click(HWND control);
    // "Start", then the window's messages until the run has ended and its notice is shown; fails
    // when it never ends.
    void StartAndWait();
    // The window's messages until the form's run has ended.
    void WaitForTheRun() { WaitForTheRunOf(Form); }
    static void WaitForTheRunOf(const TMainForm& form);
    // Opens the named folder of the chooser's directory list the way a user does: double-click.
    void OpenFolder(const std::wstring& label);
    HWND Main(std::string_view role) const { return MainWindow->Control(role); }
    HWND Chooser(std::string_view role) const { return MainWindow->Chooser().Control(role); }
    // The texts of a list box's items, top to bottom, in UTF-8.
    static std::vector<std::string> ItemTexts(HWND list);
    static bool Visible(HWND window) { return IsWindowVisible(window) != FALSE; }
    static bool Ticked(HWND box);

    TTempFolder Disk;
    TTempFolder OtherDisk;
    TRegistrySettingsStore Store{TestSettingsKey()};
    TMainForm Form{BuiltInWorkbook()};
    TFolderBrowser Browser{Form, {Disk.Path(), OtherDisk.Path()}, Disk.Path()};
    std::unique_ptr<TMainWindow> MainWindow;
    std::vector<TNotice> Notices;
    // What "Wyślij raporty…" of the last notice gives its reports to.
    TSendChoice LastSend;
    int Endings = 0;
};

// The list file a run writes into the folder today.
std::filesystem::path TodaysListFile(const std::filesystem::path& folder);

// The texts of the window's visible controls, its own and theirs, in UTF-8.
std::vector<std::string> TextsIn(HWND window);
// The window's control with the text; null when none has it.
HWND ChildWithText(HWND window, const std::wstring& text);
// The window messages until the condition holds; fails after a while.
void PumpUntil(const std::function<bool()>& condition);

// The roles the tab key goes through, from the first control on, once round.
std::vector<std::string> TabOrder(HWND window, const TLayout& layout);
// Whether the control's text, in its font, fits in it: beside the indicator of a box, inside
// the edges of a button, on one line of a label.
bool TextFits(HWND control, UINT dpi);

// Empties the running test's registry key.
void RemoveTestSettings();

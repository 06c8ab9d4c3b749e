// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BuiltInWorkbook.h"
#include "FolderBrowser.h"
#include "FolderChooser.h"
#include "ListOptions.h"
#include "MainForm.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A message box that would have been shown.
struct TShownBox {
    TBoxIcon Icon;
    std::string Title;
    std::string Text;
    std::string Details;
    std::string FileToOpen;
    // What "Wyślij raporty…" does; none when the box has no such button.
    std::function<void()> Send;
};

// Both windows as the start-up makes them, over their form and browser, the chooser offering two
// drives made of temporary folders and starting at the first one's root. Message boxes are
// recorded, not shown. Checks at the end that no window is left behind.
class TWindowsTest : public testing::Test {
protected:
    TWindowsTest();
    ~TWindowsTest() override;

    // "Start", then the event loop until the run has ended and its box is closed; fails when it
    // never ends.
    void StartAndWait();
    // The event loop until the form's run has ended and its box is closed.
    void WaitForTheRun();
    // Once a real message box shows, modal, the action is done with it.
    void WhenABoxShows(const std::function<void(class QMessageBox& box)>& action);

    // Opens the named folder in the chooser's directory list the way a user does: double-click.
    void OpenFolder(const QString& text);
    // Runs the event loop with `end` as its first step, until the program ends; fails when it
    // never does.
    static void RunUntilTheProgramEnds(const std::function<void()>& end);
    // The texts of a list's items, top to bottom.
    static std::vector<std::string> ItemTexts(const class QListWidget& list);

    TTempFolder Disk;
    TTempFolder OtherDisk;
    TMainForm Form{BuiltInWorkbook()};
    TFolderBrowser Browser{Form, {Disk.Path(), OtherDisk.Path()}, Disk.Path()};
    std::unique_ptr<TMainWindow> Main;
    TFolderChooser* Chooser;
    std::vector<TShownBox> Boxes;
};
// The list file a run writes into the folder today.
std::filesystem::path TodaysListFile(const std::filesystem::path& folder);

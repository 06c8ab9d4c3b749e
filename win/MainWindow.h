// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Layout.h"

#include <windows.h>

#include <functional>
#include <memory>

class TBarProgress;
class TFolderBrowser;
class TFolderChooser;
class TMainForm;
class TSendWindow;
struct TMailing;

// The main window "Zestawnik": draws the main form (the source folder, the options that decide
// the list's columns, "Start" and "Koniec") and forwards what the user does to it. A folder
// dropped on it opens as one named on the command line does. While a run goes on, the window is
// drawn and answers; "Start" is disabled, and "Koniec" or the close box end the program once the
// run has stopped.
class TMainWindow {
public:
    // Shown at once; its folder chooser, owned by it, stays hidden until "Wybierz".
    TMainWindow(TMainForm& form, TFolderBrowser& browser);
    ~TMainWindow();
    TMainWindow(const TMainWindow&) = delete;
    TMainWindow& operator=(const TMainWindow&) = delete;

    HWND Window() const { return Handle; }
    const TLayout& Layout() const { return Controls; }
    HWND Control(std::string_view role) const { return Controls.Control(role); }
    TFolderChooser& Chooser() const { return *FolderChooser; }
    // "Wyślij raporty…" of the completion box: the window that sends the reports, modal over this
    // one, in place of any opened before.
    TSendWindow& OpenSending(const TMailing& mailing);
    // The sending window last opened, shown or closed; none before the first.
    TSendWindow* Sending() const { return SendWindow.get(); }

    // Called after "Koniec" or the close box, once the form kept its choices (and a run going on
    // has ended): the program ends.
    std::function<void()> Ended;

private:
    template <typename TWindow> friend LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void Command(int id);
    LRESULT ControlColour(HDC context, HWND control);
    void Drop(HDROP dropped);
    void Draw();
    void Start();
    // On the window's thread once the run has ended: its box, and the end of the program when
    // "Koniec" came meanwhile.
    void RunEnded();
    void End();
    void UseDpi(UINT dpi);

    TMainForm& Form;
    TFolderBrowser& Browser;
    std::unique_ptr<TBarProgress> Progress;
    HWND Handle = nullptr;
    std::unique_ptr<TFolderChooser> FolderChooser;
    TLayout Controls;
    TFont Font;
    TFont VersionFont;
    std::unique_ptr<TSendWindow> SendWindow;
};

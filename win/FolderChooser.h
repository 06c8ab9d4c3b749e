// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Layout.h"

#include <windows.h>

class TFolderBrowser;

// The folder chooser "Wybór folderu": draws the folder browser (the directory list, the drive
// list, the folder's files) and forwards what the user does to it. Hidden until shown, then modal
// over the main window; closing it only hides it, so it reopens where the user left it.
class TFolderChooser {
public:
    TFolderChooser(TFolderBrowser& browser, HWND owner);
    ~TFolderChooser();
    TFolderChooser(const TFolderChooser&) = delete;
    TFolderChooser& operator=(const TFolderChooser&) = delete;

    HWND Window() const { return Handle; }
    const TLayout& Layout() const { return Controls; }
    HWND Control(std::string_view role) const { return Controls.Control(role); }

    // Shows the chooser at the folder it was left at, with what is on the disk now.
    void Show();

private:
    template <typename TWindow> friend LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void Command(int id, int notification);
    void DrawFolderItem(const DRAWITEMSTRUCT& item) const;
    void Draw();
    void Hide();
    void UseDpi(UINT dpi);

    TFolderBrowser& Browser;
    HWND Handle = nullptr;
    TLayout Controls;
    UINT Dpi = USER_DEFAULT_SCREEN_DPI;
    TFont Font;
    HICON ClosedFolder = nullptr;
    HICON OpenFolder = nullptr;
};

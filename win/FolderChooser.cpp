// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderChooser.h"

#include "FolderBrowser.h"
#include "MachineDrives.h"
#include "Wide.h"
#include "WindowClass.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

namespace {

// Builds the chooser from plain Win32 controls and keeps no folder state of its own: Draw fills
// the lists from the browser, and Message passes the user's actions through Command back to the
// browser, whose Changed callback runs Draw. Sizes are written in unscaled units, which UseDpi
// converts at construction and again after WM_DPICHANGED. Show and Hide work as a pair, one
// disabling the owner window and the other enabling it.
enum TControlId : int {
    // Numbering from 1001 keeps the controls clear of IDOK (1) and IDCANCEL (2), which Command
    // also handles.
    idFolderList = 1001,
    idDriveBox,
    idChooseButton,
    idCancelButton,
    idFileList,
};

constexpr int ClientWidth = 351;
constexpr int ClientHeight = 232;
// The chooser was laid out for 11 px, larger than the main window's 8 px of the same family.
constexpr int FontPixels = 11;
constexpr int FolderItemHeight = 16;
constexpr int FileItemHeight = 13;
constexpr int DriveBoxHeight = 19;
// How far each level of the directory list is indented, and how tall the drive list drops.
constexpr int FolderIndent = 10;
constexpr int DriveListHeight = 160;
constexpr int IconSize = 16;

// The caller owns the returned icon and must destroy it. A failure gives null, and the folder rows
// are then drawn without a picture.
HICON StockIcon(SHSTOCKICONID icon) {
    SHSTOCKICONINFO info{};
    info.cbSize = sizeof(info);
    if (FAILED(SHGetStockIconInfo(icon, SHGSI_ICON | SHGSI_SMALLICON, &info))) {
        return nullptr;
    }
    return info.hIcon;
}

} // namespace

TFolderChooser::TFolderChooser(TFolderBrowser& browser, HWND owner) : Browser(browser) {
    // The default buttons of a window, less maximise: the chooser keeps its size.
    Handle = CreateTopWindow(L"ZestawnikFolderChooser", WindowProcedure<TFolderChooser>,
                             COLOR_BTNFACE, L"Wybór folderu",
                             WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, owner, this);
    constexpr DWORD tab = WS_VISIBLE | WS_TABSTOP;
    // An owner-drawn list sends WM_MEASUREITEM while it is being created, when Dpi still has its
    // default value; UseDpi sets the real row height later.
    Controls.Add(Handle, idFolderList, "folderList", WC_LISTBOXW, L"",
                 tab | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                     LBS_NOINTEGRALHEIGHT,
                 WS_EX_CLIENTEDGE, {8, 8, 169, 193});
    Controls.Add(Handle, idDriveBox, "driveBox", WC_COMBOBOXW, L"",
                 tab | WS_VSCROLL | CBS_DROPDOWNLIST, 0, {8, 208, 169, DriveBoxHeight});
    Controls.Add(Handle, idChooseButton, "chooseButton", WC_BUTTONW, L"Wybierz",
                 tab | BS_PUSHBUTTON, 0, {184, 200, 75, 25});
    Controls.Add(Handle, idCancelButton, "cancelButton", WC_BUTTONW, L"Anuluj", tab | BS_PUSHBUTTON,
                 0, {272, 200, 75, 25});
    Controls.Add(Handle, idFileList, "fileList", WC_LISTBOXW, L"",
                 tab | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE, {184, 8, 161, 185});
    ClosedFolder = StockIcon(SIID_FOLDER);
    OpenFolder = StockIcon(SIID_FOLDEROPEN);

    // The box has no CBS_SORT, so its indexes follow the browser's drive order. Draw and Command
    // both rely on that when they pass an index across.
    for (const auto& drive : Browser.Drives()) {
        SendDlgItemMessageW(Handle, idDriveBox, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(DriveText(drive).c_str()));
    }
    // Moved before the dpi is read, because with per-monitor scaling the dpi depends on the screen
    // the window stands on.
    SetWindowPos(Handle, nullptr, 352, 241, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UseDpi(GetDpiForWindow(Handle));
    Draw();
    // Set last, so that a change can redraw only a window whose controls all exist. The callback
    // holds this object's address, which is why the destructor clears it.
    Browser.Changed = [this] { Draw(); };
}

TFolderChooser::~TFolderChooser() {
    // The browser is only referenced and must outlive the chooser; without this reset a later
    // change would call Draw on a destroyed object. The window goes before the icons its rows are
    // drawn with.
    Browser.Changed = nullptr;
    DestroyWindow(Handle);
    for (HICON icon : {ClosedFolder, OpenFolder}) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
}

void TFolderChooser::Show() {
    Browser.Reread();
    // Modal over the main window, as a dialog is: its boxes take no click while the chooser shows.
    EnableWindow(GetWindow(Handle, GW_OWNER), FALSE);
    ShowWindow(Handle, SW_SHOWNORMAL);
    SetForegroundWindow(Handle);
}

void TFolderChooser::Hide() {
    // The main window first enabled, so that it is the one activated when the chooser goes.
    EnableWindow(GetWindow(Handle, GW_OWNER), TRUE);
    ShowWindow(Handle, SW_HIDE);
}

// The font is set before the drive box is measured, since the font affects the height of its
// field.
void TFolderChooser::UseDpi(UINT dpi) {
    Dpi = dpi;
    Font = TFont(L"MS Sans Serif", FontPixels, dpi);
    Controls.SetFont(Font.Handle());
    Controls.Place(dpi);
    HWND driveBox = Control("driveBox");
    // A drop-down list's own height is its field's, set by the item height (plus its edges), which
    // the system keeps no lower than its font needs; the height it is given is that of the list
    // dropped open.
    RECT field{};
    GetWindowRect(driveBox, &field);
    // WPARAM(-1) means the field, not the rows of the dropped list. If a field 24 pixels tall
    // holds an item of 18, the edges take 6, and for a target of 19 the item is set to 13.
    const int edges = static_cast<int>((field.bottom - field.top) -
                                       SendMessageW(driveBox, CB_GETITEMHEIGHT, WPARAM(-1), 0));
    SendMessageW(driveBox, CB_SETITEMHEIGHT, WPARAM(-1), Scaled(DriveBoxHeight, dpi) - edges);
    // The width repeats the one given when the box was added, so the two must be changed together.
    SetWindowPos(driveBox, nullptr, 0, 0, Scaled(169, dpi),
                 Scaled(DriveBoxHeight + DriveListHeight, dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Neither list has rows of varying height, so index 0 sets the height of all its rows.
    SendDlgItemMessageW(Handle, idFolderList, LB_SETITEMHEIGHT, 0, Scaled(FolderItemHeight, dpi));
    SendDlgItemMessageW(Handle, idFileList, LB_SETITEMHEIGHT, 0, Scaled(FileItemHeight, dpi));
    SetClientSize(Handle, ClientWidth, ClientHeight, dpi);
}

// Refills all three lists from the browser. Rows go in unsorted, so row N is Items()[N], which
// DrawFolderItem and Command depend on. Redrawing is off during each refill to prevent flicker,
// and the list is invalidated afterwards because turning it on again does not by itself repaint
// everything.
void TFolderChooser::Draw() {
    HWND folderList = Control("folderList");
    SendMessageW(folderList, WM_SETREDRAW, FALSE, 0);
    SendMessageW(folderList, LB_RESETCONTENT, 0, 0);
    for (const TFolderItem& item : Browser.Items()) {
        SendMessageW(folderList, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(item.Label.wstring().c_str()));
    }
    SendMessageW(folderList, LB_SETCURSEL, Browser.CurrentItem(), 0);
    SendMessageW(folderList, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(folderList, nullptr, TRUE);

    // Selecting by message sends no CBN_SELCHANGE, so this does not come back through Command as a
    // choice by the user.
    SendDlgItemMessageW(Handle, idDriveBox, CB_SETCURSEL, static_cast<WPARAM>(Browser.DriveIndex()),
                        0);

    HWND fileList = Control("fileList");
    SendMessageW(fileList, WM_SETREDRAW, FALSE, 0);
    SendMessageW(fileList, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : Browser.FileNames()) {
        SendMessageW(fileList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
    }
    SendMessageW(fileList, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(fileList, nullptr, TRUE);
}

void TFolderChooser::DrawFolderItem(const DRAWITEMSTRUCT& item) const {
    // The index is -1 when an empty list draws only its focus. The upper bound covers a repaint
    // that arrives after the browser's items have become fewer but before Draw has refilled the
    // list.
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= Browser.Items().size()) {
        return;
    }
    const TFolderItem& folder = Browser.Items()[item.itemID];
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HDC context = item.hDC;
    FillRect(context, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const int icon = Scaled(IconSize, Dpi);
    RECT text = item.rcItem;
    // At 96 dpi a folder of depth 2 has its icon 2 + 10 * 2 = 22 pixels from the row's left edge
    // and its label at 22 + 16 + 3 = 41.
    text.left += Scaled(2 + FolderIndent * folder.Depth, Dpi);
    if (HICON shown = folder.Open ? OpenFolder : ClosedFolder) {
        DrawIconEx(context, text.left, text.top + (text.bottom - text.top - icon) / 2, shown, icon,
                   icon, 0, nullptr, DI_NORMAL);
    }
    // Advanced even when there is no icon, so that labels of the same depth stay aligned.
    text.left += icon + Scaled(3, Dpi);
    const std::wstring label = folder.Label.wstring();
    DrawTextW(context, label.c_str(), static_cast<int>(label.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // Drawn last, since the fill would cover it. DrawFocusRect inverts pixels, so it needs the
    // freshly filled row beneath it.
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(context, &item.rcItem);
    }
}

void TFolderChooser::Command(int id, int notification) {
    switch (id) {
    case idFolderList:
        // A single click only moves the selection; browsing into a folder takes a double click or
        // Enter.
        if (notification == LBN_DBLCLK) {
            Browser.OpenItem(static_cast<std::size_t>(ListBox_GetCurSel(Control("folderList"))));
        }
        return;
    case idDriveBox:
        if (notification == CBN_SELCHANGE) {
            Browser.SelectDrive(ComboBox_GetCurSel(Control("driveBox")));
        }
        return;
    case idChooseButton:
        // The choice is made before Hide enables and activates the main window again.
        Browser.Choose();
        Hide();
        return;
    // No control has this id: dialog-style key handling sends it for Enter when there is no
    // default button. The focus test keeps Enter in the other lists from opening a folder.
    case IDOK:
        // Enter in the directory list opens its folder, as a double click does.
        if (GetFocus() == Control("folderList")) {
            Browser.OpenItem(static_cast<std::size_t>(ListBox_GetCurSel(Control("folderList"))));
        }
        return;
    case idCancelButton:
    // Esc arrives as IDCANCEL under the same key handling.
    case IDCANCEL:
        Hide();
        return;
    default:
        return;
    }
}

LRESULT TFolderChooser::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    // Only the directory list is owner-drawn, so this message and WM_DRAWITEM need no check of
    // which control sent them.
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
            static_cast<UINT>(Scaled(FolderItemHeight, Dpi));
        return TRUE;
    case WM_DRAWITEM:
        DrawFolderItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLORLISTBOX:
        // Greys the file names, which are there to look at and not to pick; the directory list
        // keeps the default colours. The returned brush belongs to the system and must not be
        // deleted.
        if (reinterpret_cast<HWND>(lParam) == Control("fileList")) {
            auto* context = reinterpret_cast<HDC>(wParam);
            SetTextColor(context, GetSysColor(COLOR_GRAYTEXT));
            SetBkColor(context, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    case WM_DPICHANGED:
        // The move comes first and yields the new dpi, from which UseDpi then rebuilds the font,
        // the layout and the client size.
        UseDpi(MoveForNewDpi(Handle, wParam, lParam));
        return 0;
    case WM_CLOSE:
        // Only hidden, as "Anuluj" does; it stays for the next "Wybierz".
        Hide();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(Handle, message, wParam, lParam);
}

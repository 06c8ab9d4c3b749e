// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindow.h"

#include "BarProgress.h"
#include "Controls.h"
#include "FolderArgument.h"
#include "FolderBrowser.h"
#include "FolderChooser.h"
#include "MainForm.h"
#include "MainWindowControls.h"
#include "NoticeBox.h"
#include "SendWindow.h"
#include "Version.h"
#include "Wide.h"
#include "WindowClass.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <vector>

namespace {

// The identifier of each control: this one, then the next of the table's rows.
constexpr int FirstControlId = 1001;

// What the run's threads post to the window: the bar's new range, its new position, the run's end.
constexpr UINT WmBarRange = WM_APP + 1;
constexpr UINT WmBarPosition = WM_APP + 2;
constexpr UINT WmRunEnded = WM_APP + 3;

// Where the window's frame goes: centred in the work area of the screen the pointer is on.
void CentreOnPointerScreen(HWND window) {
    POINT pointer{};
    GetCursorPos(&pointer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY), &monitor) == FALSE) {
        return;
    }
    RECT frame{};
    GetWindowRect(window, &frame);
    const RECT& room = monitor.rcWork;
    const auto centred = [](LONG length, LONG start, LONG end) {
        return std::max(start, std::min(start + (end - start - length) / 2, end - length));
    };
    SetWindowPos(window, nullptr, centred(frame.right - frame.left, room.left, room.right),
                 centred(frame.bottom - frame.top, room.top, room.bottom), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

TMainWindow::TMainWindow(TMainForm& form, TFolderBrowser& browser) : Form(form), Browser(browser) {
    Handle = CreateTopWindow(
        L"ZestawnikMainWindow", WindowProcedure<TMainWindow>, COLOR_ACTIVEBORDER, L"Zestawnik",
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, nullptr, this);
    // In the table's order, which is the tab order; the siblings' order is also the order they
    // are drawn in, so the groups, last, are drawn under their boxes.
    TControlKind previous = TControlKind::Label;
    int id = FirstControlId;
    for (const TControlRow& row : MainWindowControls) {
        DWORD style = StyleOf(row.Kind);
        // A run of radio buttons is one group and one stop of the tab key, at its first button;
        // the arrow keys move within it.
        if ((row.Kind == TControlKind::Radio) != (previous == TControlKind::Radio)) {
            style |= WS_GROUP;
        } else if (row.Kind == TControlKind::Radio) {
            style &= ~static_cast<DWORD>(WS_TABSTOP);
        }
        previous = row.Kind;
        const TControlPlace at = InMainWindow(row);
        Controls.Add(Handle, id++, row.Role, ClassOf(row.Kind), Wide(row.Text), style,
                     ExtendedStyleOf(row.Kind), {at.Left, at.Top, at.Width, at.Height});
    }
    SetWindowTextW(Control("versionLabel"), Wide("Wersja " + std::string(ProgramVersion)).c_str());
    // The folder is chosen, never typed.
    Edit_SetReadOnly(Control("folderEdit"), TRUE);
    // Shows only that the call sign is always written.
    Button_SetCheck(Control("callSignBox"), BST_CHECKED);
    EnableWindow(Control("callSignBox"), FALSE);
    EnableWindow(Control("workbookBox"), Form.WorkbookAvailable() ? TRUE : FALSE);

    FolderChooser = std::make_unique<TFolderChooser>(Browser, Handle);
    UseDpi(GetDpiForWindow(Handle));
    CentreOnPointerScreen(Handle);
    DragAcceptFiles(Handle, TRUE);
    Draw();
    Form.Changed = [this] { Draw(); };
    ShowWindow(Handle, SW_SHOWNORMAL);
    SetFocus(Control("startButton"));
}

TMainWindow::~TMainWindow() {
    SendWindow.reset();
    Form.AbandonRun();
    Form.Changed = nullptr;
    FolderChooser.reset();
    DestroyWindow(Handle);
}

TSendWindow& TMainWindow::OpenSending(const TMailing& mailing) {
    SendWindow.reset();
    SendWindow = std::make_unique<TSendWindow>(Form.SendForm(mailing), Handle);
    return *SendWindow;
}

void TMainWindow::UseDpi(UINT dpi) {
    // The window 8 px, the version label 9 px bold: every control's size was made for them.
    Font = TFont(L"MS Sans Serif", 8, dpi);
    VersionFont = TFont(L"Arial", 9, dpi, true, EASTEUROPE_CHARSET);
    Controls.SetFont(Font.Handle());
    SendMessageW(Control("versionLabel"), WM_SETFONT,
                 reinterpret_cast<WPARAM>(VersionFont.Handle()), TRUE);
    Controls.Place(dpi);
    SetClientSize(Handle, MainWindowWidth, MainWindowHeight, dpi);
}

void TMainWindow::Draw() {
    const std::wstring folder = Form.Folder().wstring();
    if (WindowText(Control("folderEdit")) != folder) {
        SetWindowTextW(Control("folderEdit"), folder.c_str());
    }
    for (const TControlRow& row : MainWindowControls) {
        if (row.Option != nullptr) {
            Button_SetCheck(Control(row.Role),
                            Form.Options().*row.Option ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    const bool whole = Form.Options().CategoryMode == cmWhole;
    Button_SetCheck(Control("wholeCategoryButton"), whole ? BST_CHECKED : BST_UNCHECKED);
    Button_SetCheck(Control("firstLetterButton"), whole ? BST_UNCHECKED : BST_CHECKED);
    Button_SetCheck(Control("workbookBox"), Form.Workbook() ? BST_CHECKED : BST_UNCHECKED);
    Button_SetCheck(Control("qsoCheckBox"), Form.Check() ? BST_CHECKED : BST_UNCHECKED);
    ShowWindow(Control("addressAsWholeBox"), Form.AddressAsWholeShown() ? SW_SHOWNA : SW_HIDE);
    EnableWindow(Control("startButton"), Form.Running() ? FALSE : TRUE);
}

void TMainWindow::Command(int id) {
    const auto index = static_cast<std::size_t>(id - FirstControlId);
    if (id < FirstControlId || index >= MainWindowControls.size()) {
        return;
    }
    const TControlRow& row = MainWindowControls[index];
    const auto ticked = [this](std::string_view role) {
        return Button_GetCheck(Control(role)) == BST_CHECKED;
    };
    if (row.Option != nullptr) {
        Form.SetOption(row.Option, ticked(row.Role));
    } else if (row.Role == "wholeCategoryButton" || row.Role == "firstLetterButton") {
        Form.SetWholeCategory(ticked("wholeCategoryButton"));
    } else if (row.Role == "workbookBox") {
        Form.SetWorkbook(ticked("workbookBox"));
    } else if (row.Role == "qsoCheckBox") {
        Form.SetCheck(ticked("qsoCheckBox"));
    } else if (row.Role == "chooseButton") {
        FolderChooser->Show();
    } else if (row.Role == "startButton") {
        Start();
    } else if (row.Role == "endButton") {
        End();
    }
}

void TMainWindow::Start() {
    if (Form.Running()) {
        return;
    }
    // The bar's values are posted to the window, which draws them on its own thread.
    RECT bar{};
    GetClientRect(Control("progressBar"), &bar);
    Progress = std::make_unique<TBarProgress>(
        static_cast<int>(bar.right - bar.left),
        [window = Handle](int maximum) {
            PostMessageW(window, WmBarRange, static_cast<WPARAM>(maximum), 0);
        },
        [window = Handle](int value) {
            PostMessageW(window, WmBarPosition, static_cast<WPARAM>(value), 0);
        });
    // Told on the run's thread; the window's own thread finishes the run.
    const auto ended = [window = Handle] { PostMessageW(window, WmRunEnded, 0, 0); };
    if (const auto notice = Form.Start(*Progress, ended)) {
        ShowNotice(Handle, *notice);
    }
}

void TMainWindow::RunEnded() {
    const TRunEnd end = Form.Finish();
    ShowWindow(Control("progressBar"), SW_HIDE);
    if (end.Notice) {
        ShowNotice(Handle, *end.Notice, [this](const TMailing& mailing) { OpenSending(mailing); });
    }
    // The chooser shows the new list file when it is open at the folder the run wrote into.
    Browser.RereadFilesAt(Form.Folder());
    if (end.EndProgram && Ended) {
        Ended();
    }
}

void TMainWindow::End() {
    // During a run the program ends once the run has stopped.
    if (Form.End() && Ended) {
        Ended();
    }
}

void TMainWindow::Drop(HDROP dropped) {
    std::vector<std::filesystem::path> names;
    const UINT count = DragQueryFileW(dropped, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring name(DragQueryFileW(dropped, i, nullptr, 0) + 1, L'\0');
        name.resize(DragQueryFileW(dropped, i, name.data(), static_cast<UINT>(name.size())));
        names.emplace_back(name);
    }
    DragFinish(dropped);
    if (const auto notice = OpenFolderArgument(Browser, names)) {
        ShowNotice(Handle, *notice);
    }
}

LRESULT TMainWindow::ControlColour(HDC context, HWND control) {
    // The window is painted in the active-border grey, a shade darker than a dialog's face; its
    // labels and boxes stand on it. The read-only field keeps its own.
    if (control == Control("folderEdit")) {
        return DefWindowProcW(Handle, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                              reinterpret_cast<LPARAM>(control));
    }
    if (control == Control("versionLabel")) {
        SetTextColor(context, RGB(0, 0, 128));
    }
    SetBkColor(context, GetSysColor(COLOR_ACTIVEBORDER));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_ACTIVEBORDER));
}

LRESULT TMainWindow::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            Command(LOWORD(wParam));
        }
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return ControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DROPFILES:
        Drop(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_DPICHANGED:
        UseDpi(MoveForNewDpi(Handle, wParam, lParam));
        return 0;
    case WM_CLOSE:
        End();
        return 0;
    case WmBarRange: {
        HWND bar = Control("progressBar");
        SendMessageW(bar, PBM_SETRANGE32, 0, static_cast<LPARAM>(wParam));
        SendMessageW(bar, PBM_SETPOS, 0, 0);
        ShowWindow(bar, SW_SHOWNA);
        return 0;
    }
    case WmBarPosition: {
        HWND bar = Control("progressBar");
        const auto shown = static_cast<WPARAM>(SendMessageW(bar, PBM_GETPOS, 0, 0));
        SendMessageW(bar, PBM_SETPOS, std::max(shown, wParam), 0);
        return 0;
    }
    case WmRunEnded:
        RunEnded();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(Handle, message, wParam, lParam);
}

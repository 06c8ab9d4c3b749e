// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindow.h"

#include "FolderArgument.h"
#include "FolderBrowser.h"
#include "FolderChooser.h"
#include "MainForm.h"
#include "NoticeBox.h"
#include "RunProgress.h"
#include "Version.h"
#include "Wide.h"
#include "WindowClass.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <vector>

namespace {

// Every control's identifier, in tab order, then those the tab key passes by.
enum TControlId : int {
    idStartButton = 1001,
    idChooseButton,
    idFolderEdit,
    idEmailBox,
    idOperatorsBox,
    idNameBox,
    idAddressBox,
    idPointsBox,
    idAddressAsWholeBox,
    idQsoCountBox,
    idCallSignBox,
    idCategoryBox,
    idWholeCategoryButton,
    idFirstLetterButton,
    idCabrillo3Box,
    idWorkbookBox,
    idUtf8Box,
    idQsoCheckBox,
    idEndButton,
    idProgressBar,
    idFolderLabel,
    idVersionLabel,
    idCategoryGroup,
    idContentsGroup,
};

enum class TKind { Button, Edit, Check, Radio, Group, Label, Bar };

// One control: where it is in the client area at 96 DPI (a group's controls at the group's place
// plus theirs in it), and for an option's box, the option.
struct TControlSpec {
    TControlId Id;
    std::string_view Role;
    TKind Kind;
    const wchar_t* Text;
    TPlace At96;
    bool TListOptions::*Option = nullptr;
};

constexpr int ClientWidth = 481;
constexpr int ClientHeight = 229;
// The group "Zawartość listy" and, in it, "Kategoria".
constexpr int ContentsLeft = 24;
constexpr int ContentsTop = 56;
constexpr int CategoryLeft = ContentsLeft + 120;
constexpr int CategoryTop = ContentsTop + 16;

constexpr TPlace InContents(int left, int top, int width, int height) {
    return {ContentsLeft + left, ContentsTop + top, width, height};
}

constexpr TPlace InCategory(int left, int top, int width, int height) {
    return {CategoryLeft + left, CategoryTop + top, width, height};
}

// In tab order; the siblings' order is also the order they are drawn in, so the groups, last,
// are drawn under their boxes.
constexpr std::array<TControlSpec, 24> Specs{{
    // "Start" gives the bottom of its room to the QSO check's box: the group box has none free.
    {idStartButton, "startButton", TKind::Button, L"Start", {296, 64, 161, 89}},
    {idChooseButton, "chooseButton", TKind::Button, L"Wybierz", {384, 24, 73, 25}},
    {idFolderEdit, "folderEdit", TKind::Edit, L"", {24, 24, 337, 21}},
    {idEmailBox, "emailBox", TKind::Check, L"e-mail", InContents(16, 80, 97, 17),
     &TListOptions::Email},
    {idOperatorsBox, "operatorsBox", TKind::Check, L"operator", InContents(16, 96, 97, 17),
     &TListOptions::Operators},
    {idNameBox, "nameBox", TKind::Check, L"nazwisko i imię", InContents(16, 112, 97, 17),
     &TListOptions::Name},
    {idAddressBox, "addressBox", TKind::Check, L"adres", InContents(16, 128, 97, 17),
     &TListOptions::Address},
    {idPointsBox, "pointsBox", TKind::Check, L"punkty", InContents(16, 64, 97, 17),
     &TListOptions::Points},
    {idAddressAsWholeBox, "addressAsWholeBox", TKind::Check, L"Adres jako całość",
     InContents(128, 128, 113, 17), &TListOptions::AddressAsWhole},
    {idQsoCountBox, "qsoCountBox", TKind::Check, L"liczba QSO", InContents(16, 48, 81, 17),
     &TListOptions::QsoCount},
    {idCallSignBox, "callSignBox", TKind::Check, L"znak", InContents(16, 16, 97, 17)},
    {idCategoryBox, "categoryBox", TKind::Check, L"kategoria --------->",
     InContents(16, 32, 105, 17), &TListOptions::Category},
    {idWholeCategoryButton, "wholeCategoryButton", TKind::Radio, L"cała kategoria",
     InCategory(8, 16, 105, 17)},
    {idFirstLetterButton, "firstLetterButton", TKind::Radio, L"pierwsza litera",
     InCategory(8, 32, 105, 17)},
    // In the free room right of "e-mail", "operator" and "nazwisko i imię".
    {idCabrillo3Box, "cabrillo3Box", TKind::Check, L"Cabrillo 3", InContents(128, 80, 113, 17),
     &TListOptions::Cabrillo3},
    {idWorkbookBox, "workbookBox", TKind::Check, L"arkusz XLSX", InContents(128, 96, 113, 17)},
    {idUtf8Box, "utf8Box", TKind::Check, L"lista w UTF-8", InContents(128, 112, 113, 17),
     &TListOptions::Utf8},
    {idQsoCheckBox, "qsoCheckBox", TKind::Check, L"kontrola QSO", {296, 160, 161, 17}},
    {idEndButton, "endButton", TKind::Button, L"Koniec", {296, 184, 161, 25}},
    {idProgressBar, "progressBar", TKind::Bar, L"", {0, 213, 481, 16}},
    {idFolderLabel, "folderLabel", TKind::Label, L"Katalog źródłowy", {24, 10, 82, 13}},
    {idVersionLabel, "versionLabel", TKind::Label, L"", {368, 0, 107, 11}},
    {idCategoryGroup,
     "categoryGroup",
     TKind::Group,
     L"Kategoria",
     {CategoryLeft, CategoryTop, 121, 57}},
    {idContentsGroup,
     "contentsGroup",
     TKind::Group,
     L"Zawartość listy",
     {ContentsLeft, ContentsTop, 249, 153}},
}};

const wchar_t* ClassOf(TKind kind) {
    switch (kind) {
    case TKind::Edit:
        return WC_EDITW;
    case TKind::Label:
        return WC_STATICW;
    case TKind::Bar:
        return PROGRESS_CLASSW;
    default:
        return WC_BUTTONW;
    }
}

DWORD StyleOf(TKind kind) {
    switch (kind) {
    case TKind::Button:
        return WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    case TKind::Edit:
        return WS_VISIBLE | WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL;
    case TKind::Check:
        return WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    case TKind::Radio:
        return WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    case TKind::Group:
        return WS_VISIBLE | BS_GROUPBOX;
    case TKind::Label:
        return WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    case TKind::Bar:
        return 0;
    }
    return 0;
}

int ClampedToInt(std::size_t value) {
    return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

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

// A run's progress on the window's bar along its bottom edge: through the reading, then again
// through the check. Told on the run's threads, it posts the bar's values to the window, only
// when its filled part grows by a pixel, so that a run over thousands of logs does not flood the
// window with them.
class TBarProgress : public TRunProgress {
public:
    TBarProgress(HWND window, HWND bar) : Window(window) {
        RECT place{};
        GetClientRect(bar, &place);
        Pixels = static_cast<double>(std::max<LONG>(place.right - place.left, 1));
    }

    void Begin(const std::vector<bool>& entryIsLog) override { Restart(entryIsLog.size()); }
    void Reach(std::size_t entry) override { Move(entry); }
    void BeginCheck(std::size_t steps) override { Restart(steps); }
    void CheckStep() override { Move(++Done); }

private:
    void Restart(std::size_t maximum) {
        Maximum = maximum;
        Done = 0;
        ShownStep = -1;
        PostMessageW(Window, WmBarRange, static_cast<WPARAM>(ClampedToInt(maximum)), 0);
    }

    // Steps of the check may come on several threads at once, and their values out of order.
    void Move(std::size_t value) {
        const std::size_t maximum = Maximum;
        const auto step = maximum == 0
                              ? 0
                              : static_cast<long long>(static_cast<double>(value) /
                                                       static_cast<double>(maximum) * Pixels);
        if (ShownStep.exchange(step) != step) {
            PostMessageW(Window, WmBarPosition, static_cast<WPARAM>(ClampedToInt(value)), 0);
        }
    }

    HWND Window;
    double Pixels = 1; // the bar's width, as the run starts
    std::atomic<std::size_t> Maximum = 0;
    std::atomic<std::size_t> Done = 0;
    std::atomic<long long> ShownStep = -1; // the last position drawn, in pixels of the bar
};

TMainWindow::TMainWindow(TMainForm& form, TFolderBrowser& browser) : Form(form), Browser(browser) {
    Handle = CreateTopWindow(
        L"ZestawnikMainWindow", WindowProcedure<TMainWindow>, COLOR_ACTIVEBORDER, L"Zestawnik",
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, nullptr, this);
    TKind previous = TKind::Label;
    for (const TControlSpec& spec : Specs) {
        DWORD style = StyleOf(spec.Kind);
        // A run of radio buttons is one group and one stop of the tab key, at its first button;
        // the arrow keys move within it.
        if ((spec.Kind == TKind::Radio) != (previous == TKind::Radio)) {
            style |= WS_GROUP;
        } else if (spec.Kind == TKind::Radio) {
            style &= ~static_cast<DWORD>(WS_TABSTOP);
        }
        previous = spec.Kind;
        Controls.Add(Handle, spec.Id, spec.Role, ClassOf(spec.Kind), spec.Text, style,
                     spec.Kind == TKind::Edit ? WS_EX_CLIENTEDGE : 0, spec.At96);
    }
    SetWindowTextW(Control("versionLabel"), Wide("Wersja " + std::string(ProgramVersion)).c_str());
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
    Form.AbandonRun();
    Form.Changed = nullptr;
    FolderChooser.reset();
    DestroyWindow(Handle);
}

void TMainWindow::UseDpi(UINT dpi) {
    // The window 8 px, the version label 9 px bold: every control's size was made for them.
    Font = TFont(L"MS Sans Serif", 8, dpi);
    VersionFont = TFont(L"Arial", 9, dpi, true, EASTEUROPE_CHARSET);
    Controls.SetFont(Font.Handle());
    SendMessageW(Control("versionLabel"), WM_SETFONT,
                 reinterpret_cast<WPARAM>(VersionFont.Handle()), TRUE);
    Controls.Place(dpi);
    SetClientSize(Handle, ClientWidth, ClientHeight, dpi);
}

void TMainWindow::Draw() {
    const std::wstring folder = Form.Folder().wstring();
    if (WindowText(Control("folderEdit")) != folder) {
        SetWindowTextW(Control("folderEdit"), folder.c_str());
    }
    for (const TControlSpec& spec : Specs) {
        if (spec.Option != nullptr) {
            Button_SetCheck(Control(spec.Role),
                            Form.Options().*spec.Option ? BST_CHECKED : BST_UNCHECKED);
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
    const auto spec = std::find_if(Specs.begin(), Specs.end(),
                                   [id](const TControlSpec& each) { return each.Id == id; });
    if (spec != Specs.end() && spec->Option != nullptr) {
        Form.SetOption(spec->Option, Button_GetCheck(Control(spec->Role)) == BST_CHECKED);
        return;
    }
    switch (id) {
    case idWholeCategoryButton:
    case idFirstLetterButton:
        Form.SetWholeCategory(Button_GetCheck(Control("wholeCategoryButton")) == BST_CHECKED);
        return;
    case idWorkbookBox:
        Form.SetWorkbook(Button_GetCheck(Control("workbookBox")) == BST_CHECKED);
        return;
    case idQsoCheckBox:
        Form.SetCheck(Button_GetCheck(Control("qsoCheckBox")) == BST_CHECKED);
        return;
    case idChooseButton:
        FolderChooser->Show();
        return;
    case idStartButton:
        Start();
        return;
    case idEndButton:
        End();
        return;
    default:
        return;
    }
}

void TMainWindow::Start() {
    if (Form.Running()) {
        return;
    }
    Progress = std::make_unique<TBarProgress>(Handle, Control("progressBar"));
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
        ShowNotice(Handle, *end.Notice);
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
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(Handle, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        UseDpi(HIWORD(wParam));
        return 0;
    }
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

// SPDX-License-Identifier: GPL-3.0-or-later

#include "SendWindow.h"

#include "Controls.h"
#include "NoticeBox.h"
#include "SendForm.h"
#include "SendWindowControls.h"
#include "Wide.h"
#include "WindowClass.h"

#include <commctrl.h>
#include <windowsx.h>

#include <array>
#include <string>
#include <utility>

namespace {

// The identifier of each control: this one, then the next of the table's rows.
constexpr int FirstControlId = 1001;

// What the sending's thread posts to the window: a message sent, the sending's end.
constexpr UINT WmProgressed = WM_APP + 1;
constexpr UINT WmSendingEnded = WM_APP + 2;

// The fields and the form's setter each one's text goes to.
struct TField {
    std::string_view Role;
    void (TSendForm::*Set)(const std::string&);
};

constexpr std::array<TField, 7> Fields{{
    {"serverEdit", &TSendForm::SetServer},
    {"portEdit", &TSendForm::SetPort},
    {"userEdit", &TSendForm::SetUser},
    {"passwordEdit", &TSendForm::SetPassword},
    {"senderEdit", &TSendForm::SetSender},
    {"rateEdit", &TSendForm::SetRate},
    {"authorityEdit", &TSendForm::SetAuthority},
}};

// The boxes and the form's setter each one's state goes to.
struct TBox {
    std::string_view Role;
    void (TSendForm::*Set)(bool);
};

constexpr std::array<TBox, 2> Boxes{{
    {"resendBox", &TSendForm::SetResend},
    {"dryRunBox", &TSendForm::SetDryRun},
}};

} // namespace

TSendWindow::TSendWindow(std::unique_ptr<TSendForm> form, HWND owner) : SendForm(std::move(form)) {
    Handle = CreateTopWindow(L"ZestawnikSendWindow", WindowProcedure<TSendWindow>, COLOR_BTNFACE,
                             L"Wysyłanie raportów", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, owner,
                             this);
    int id = FirstControlId;
    for (const TControlRow& row : SendWindowControls) {
        Controls.Add(Handle, id++, row.Role, ClassOf(row.Kind), Wide(row.Text), StyleOf(row.Kind),
                     ExtendedStyleOf(row.Kind),
                     {row.Place.Left, row.Place.Top, row.Place.Width, row.Place.Height});
    }
    // Made hidden by their style, as the main window's bar is.
    ShowWindow(Control("progressBar"), SW_SHOWNA);
    // Enter in a field presses "Wyślij".
    SendMessageW(Control("sendButton"), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    const TKeptSending& kept = SendForm->Choices();
    SetWindowTextW(Control("serverEdit"), Wide(kept.Server).c_str());
    SetWindowTextW(Control("portEdit"), Wide(kept.Port).c_str());
    SetWindowTextW(Control("userEdit"), Wide(kept.User).c_str());
    SetWindowTextW(Control("senderEdit"), Wide(kept.Sender).c_str());
    SetWindowTextW(Control("rateEdit"), Wide(kept.Rate).c_str());
    SetWindowTextW(Control("authorityEdit"), Wide(kept.Authority).c_str());

    RECT frame{};
    GetWindowRect(owner, &frame);
    SetWindowPos(Handle, nullptr, frame.left + 40, frame.top + 40, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UseDpi(GetDpiForWindow(Handle));
    Draw();
    // Modal over the owner, as a dialog is.
    EnableWindow(owner, FALSE);
    ShowWindow(Handle, SW_SHOWNORMAL);
    SetForegroundWindow(Handle);
    SetFocus(Control("serverEdit"));
}

TSendWindow::~TSendWindow() {
    if (IsWindowVisible(Handle) != FALSE) {
        EnableWindow(GetWindow(Handle, GW_OWNER), TRUE);
    }
    DestroyWindow(Handle);
}

void TSendWindow::UseDpi(UINT dpi) {
    // The main window's font, for which every control's size was made.
    Font = TFont(L"MS Sans Serif", 8, dpi);
    Controls.SetFont(Font.Handle());
    Controls.Place(dpi);
    SetClientSize(Handle, SendWindowWidth, SendWindowHeight, dpi);
}

void TSendWindow::Draw() {
    const BOOL idle = SendForm->Sending() ? FALSE : TRUE;
    for (const TField& field : Fields) {
        EnableWindow(Control(field.Role), idle);
    }
    for (const TBox& box : Boxes) {
        EnableWindow(Control(box.Role), idle);
    }
    EnableWindow(Control("sendButton"), idle);
    HWND bar = Control("progressBar");
    SendMessageW(bar, PBM_SETRANGE32, 0, static_cast<LPARAM>(SendForm->Total()));
    SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(SendForm->Done()), 0);
    SetWindowTextW(Control("progressLabel"), Wide(SendForm->ProgressText()).c_str());
}

void TSendWindow::Send() {
    if (SendForm->Sending()) {
        return;
    }
    // Posted from the sending's thread; the window's own thread draws it and finishes the sending.
    const auto progressed = [window = Handle] { PostMessageW(window, WmProgressed, 0, 0); };
    const auto ended = [window = Handle] { PostMessageW(window, WmSendingEnded, 0, 0); };
    if (const auto notice = SendForm->Send(progressed, ended)) {
        ShowNotice(Handle, *notice);
        return;
    }
    Draw();
}

void TSendWindow::SendingEnded() {
    const TNotice notice = SendForm->Finish();
    Draw();
    ShowNotice(Handle, notice);
}

void TSendWindow::Close() {
    // During sending the window stays until its box of what was sent.
    if (!SendForm->Cancel()) {
        return;
    }
    // The owner first enabled, so that it is the one activated when this window goes.
    EnableWindow(GetWindow(Handle, GW_OWNER), TRUE);
    ShowWindow(Handle, SW_HIDE);
}

void TSendWindow::Command(int id, int notification) {
    if (id == IDOK) {
        Send();
        return;
    }
    if (id == IDCANCEL) {
        Close();
        return;
    }
    const auto index = static_cast<std::size_t>(id - FirstControlId);
    if (id < FirstControlId || index >= SendWindowControls.size()) {
        return;
    }
    const std::string_view role = SendWindowControls[index].Role;
    for (const TField& field : Fields) {
        if (field.Role == role && notification == EN_CHANGE) {
            (*SendForm.*field.Set)(Utf8(WindowText(Control(role))));
            return;
        }
    }
    if (notification != BN_CLICKED) {
        return;
    }
    for (const TBox& box : Boxes) {
        if (box.Role == role) {
            (*SendForm.*box.Set)(Button_GetCheck(Control(role)) == BST_CHECKED);
            return;
        }
    }
    if (role == "sendButton") {
        Send();
    } else if (role == "cancelButton") {
        Close();
    }
}

LRESULT TSendWindow::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_DPICHANGED:
        UseDpi(MoveForNewDpi(Handle, wParam, lParam));
        return 0;
    case WM_CLOSE:
        Close();
        return 0;
    case WmProgressed:
        Draw();
        return 0;
    case WmSendingEnded:
        SendingEnded();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(Handle, message, wParam, lParam);
}

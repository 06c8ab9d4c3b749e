// SPDX-License-Identifier: GPL-3.0-or-later

#include "NoticeBox.h"

#include "Notice.h"
#include "Wide.h"

#include <commctrl.h>
#include <shellapi.h>

#include <utility>

namespace {

// Shows a notice by one of three ways: a replacement function, a plain message box, or a task
// dialog. ShowNotice chooses in that order, taking the message box when there are neither details
// nor a file to open. ShowTaskDialog, called directly, passes the replacement by. It waits for the
// dialog to close, and only then hands the file to OpenList.
constexpr int OpenListButton = 100;

// The one replacement for the whole process, made empty on first use. It is returned by reference
// so that ReplaceNoticeBox can exchange it in place.
TNoticeBoxFunction& Replacement() {
    static TNoticeBoxFunction function;
    return function;
}

void ShowMessageBox(HWND owner, const TNotice& notice) {
    const UINT icon = notice.Kind == TNoticeKind::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    MessageBoxW(owner, Wide(notice.Text).c_str(), Wide(notice.Title).c_str(), MB_OK | icon);
}

// Carries the caller's function through the callback's single integer argument. It lives on
// ShowTaskDialog's stack, which is enough because TaskDialogIndirect returns only after the dialog
// has closed.
struct TDialogCall {
    const std::function<void(HWND)>* Shown;
};

HRESULT CALLBACK Notified(HWND dialog, UINT notification, WPARAM, LPARAM, LONG_PTR data) {
    const auto* call = reinterpret_cast<const TDialogCall*>(data);
    if (notification == TDN_CREATED && *call->Shown) {
        (*call->Shown)(dialog);
    }
    // For a button press, S_OK lets the dialog close; S_FALSE would keep it open.
    return S_OK;
}

void OpenList(HWND owner, const std::filesystem::path& list) {
    const auto opened = reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner, L"open", list.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW's success is any value above 32.
    if (opened > 32) {
        return;
    }
    const std::wstring text = L"Nie można otworzyć pliku " + list.wstring() +
                              L": system nie podał programu, który go otwiera. Lista jest "
                              L"zapisana; otworzy ją każdy edytor tekstu.";
    MessageBoxW(owner, text.c_str(), Wide(ProgramTitle).c_str(), MB_OK | MB_ICONERROR);
}

} // namespace

void ShowTaskDialog(HWND owner, const TNotice& notice, const std::function<void(HWND)>& shown) {
    // The configuration holds only pointers, so these strings must live until TaskDialogIndirect
    // returns.
    const std::wstring title = Wide(notice.Title);
    const std::wstring text = Wide(notice.Text);
    const std::wstring details = Wide(notice.Details);
    const TASKDIALOG_BUTTON openButton{OpenListButton, L"Otwórz listę"};
    TDialogCall call{&shown};

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = owner;
    // With no Cancel button, this flag is what lets Escape and the close box end the dialog.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pszWindowTitle = title.c_str();
    config.pszMainIcon = notice.Kind == TNoticeKind::Error ? TD_ERROR_ICON : TD_INFORMATION_ICON;
    config.pszContent = text.c_str();
    if (!details.empty()) {
        config.pszExpandedInformation = details.c_str();
        config.pszCollapsedControlText = L"Pokaż szczegóły";
        config.pszExpandedControlText = L"Ukryj szczegóły";
    }
    if (!notice.FileToOpen.empty()) {
        config.cButtons = 1;
        config.pButtons = &openButton;
    }
    config.nDefaultButton = IDOK;
    config.pfCallback = Notified;
    config.lpCallbackData = reinterpret_cast<LONG_PTR>(&call);

    int pressed = IDOK;
    if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) {
        // Only without common controls 6, which the program's manifest asks for.
        ShowMessageBox(owner, notice);
        return;
    }
    // OK gives IDOK and cancelling gives IDCANCEL, so the list opens only on its own button, whose
    // identifier must differ from both.
    if (pressed == OpenListButton) {
        OpenList(owner, notice.FileToOpen);
    }
}

void ShowNotice(HWND owner, const TNotice& notice) {
    if (Replacement()) {
        Replacement()(owner, notice);
        return;
    }
    if (notice.Details.empty() && notice.FileToOpen.empty()) {
        ShowMessageBox(owner, notice);
        return;
    }
    ShowTaskDialog(owner, notice);
}

// Returning the previous function lets a caller put it back afterwards with a second call.
TNoticeBoxFunction ReplaceNoticeBox(TNoticeBoxFunction function) {
    return std::exchange(Replacement(), std::move(function));
}

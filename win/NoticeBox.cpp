// SPDX-License-Identifier: GPL-3.0-or-later

#include "NoticeBox.h"

#include "Layout.h"
#include "Notice.h"
#include "Wide.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

constexpr int OpenListButton = 100;
constexpr int OpenFolderButton = 101;
constexpr int SendButton = 102;
// The dialog's width in dialog units, so that its lines wrap where they are measured.
constexpr UINT DialogWidth = 260;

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

// Esc comes to the dialog as IDCANCEL, which a task dialog without a Cancel button may leave
// unanswered (Wine's does, whatever its flags say): it closes the dialog as OK does.
LRESULT CALLBACK EscapeAsOk(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        SendMessageW(dialog, TDM_CLICK_BUTTON, IDOK, 0);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(dialog, EscapeAsOk, 0);
    }
    return DefSubclassProc(dialog, message, wParam, lParam);
}

HRESULT CALLBACK Notified(HWND dialog, UINT notification, WPARAM, LPARAM, LONG_PTR data) {
    const auto* call = reinterpret_cast<const TDialogCall*>(data);
    if (notification == TDN_CREATED) {
        SetWindowSubclass(dialog, EscapeAsOk, 0, 0);
        if (*call->Shown) {
            (*call->Shown)(dialog);
        }
    }
    return S_OK;
}

// Opens the file or folder with the program Windows has for it; where there is none, a box says
// so: "Nie można otworzyć pliku …" (or "katalogu …"), then what else it says.
void OpenWithWindows(HWND owner, const std::filesystem::path& path, const wchar_t* what,
                     const wchar_t* rest) {
    const auto opened = reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW's success is any value above 32.
    if (opened > 32) {
        return;
    }
    const std::wstring text = std::wstring(L"Nie można otworzyć ") + what + L" " + path.wstring() +
                              L": system nie podał programu, który go otwiera." + rest;
    MessageBoxW(owner, text.c_str(), Wide(ProgramTitle).c_str(), MB_OK | MB_ICONERROR);
}

// The lines of the text, as LF ends them.
std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(L'\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// How many lines of the details the dialog shows, so that, opened, it stays inside the work area
// of the owner's screen: each line measured as it wraps in the dialog's width, in the message
// font, beside the room the title, the text and the buttons take.
std::size_t DetailLinesFitting(HWND owner, const std::wstring& text, const std::wstring& details) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor) == FALSE) {
        return 0;
    }
    const UINT dpi = owner != nullptr ? GetDpiForWindow(owner) : USER_DEFAULT_SCREEN_DPI;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC context = GetDC(owner);
    const HGDIOBJ old = SelectObject(context, font);
    TEXTMETRICW sizes{};
    GetTextMetricsW(context, &sizes);
    const int lineHeight = std::max<int>(sizes.tmHeight + sizes.tmExternalLeading, 1);
    // The text's column: the dialog's width, less its icon and margins.
    const int width =
        std::max(static_cast<int>(DialogWidth * static_cast<UINT>(sizes.tmAveCharWidth) / 4) -
                     Scaled(100, dpi),
                 Scaled(100, dpi));
    const auto heightOf = [&](const std::wstring& line) {
        RECT place{0, 0, width, 0};
        DrawTextW(context, line.empty() ? L" " : line.c_str(), -1, &place,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        return std::max<int>(place.bottom, lineHeight);
    };
    int room = static_cast<int>(monitor.rcWork.bottom - monitor.rcWork.top) - Scaled(170, dpi);
    for (const std::wstring& line : Lines(text)) {
        room -= heightOf(line);
    }
    std::vector<int> heights;
    int all = 0;
    for (const std::wstring& line : Lines(details)) {
        heights.push_back(heightOf(line));
        all += heights.back();
    }
    std::size_t lines = heights.size();
    if (all > room) {
        // The last line says what is left out: room for two lines of it.
        int used = 2 * lineHeight;
        lines = 1;
        while (lines - 1 < heights.size() && used + heights[lines - 1] <= room) {
            used += heights[lines - 1];
            ++lines;
        }
    }
    SelectObject(context, old);
    ReleaseDC(owner, context);
    DeleteObject(font);
    return lines;
}

} // namespace

void ShowTaskDialog(HWND owner, const TNotice& notice, const std::function<void(HWND)>& shown,
                    const TSendChoice& send) {
    const std::wstring title = Wide(notice.Title);
    const std::wstring text = Wide(notice.Text);
    const std::wstring details =
        Wide(DetailsShown(notice, DetailLinesFitting(owner, text, Wide(notice.Details))));
    std::vector<TASKDIALOG_BUTTON> buttons;
    if (!notice.FileToOpen.empty()) {
        buttons.push_back({OpenListButton, L"Otwórz listę"});
    }
    if (!notice.FolderToOpen.empty()) {
        buttons.push_back({OpenFolderButton, L"Otwórz folder"});
    }
    const bool offersSending = notice.Mailing && send;
    if (offersSending) {
        buttons.push_back({SendButton, L"Wyślij raporty…"});
    }
    TDialogCall call{&shown};

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.cxWidth = DialogWidth;
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pszWindowTitle = title.c_str();
    config.pszMainIcon = notice.Kind == TNoticeKind::Error ? TD_ERROR_ICON : TD_INFORMATION_ICON;
    config.pszContent = text.c_str();
    if (!details.empty()) {
        config.pszExpandedInformation = details.c_str();
        config.pszCollapsedControlText = L"Pokaż szczegóły";
        config.pszExpandedControlText = L"Ukryj szczegóły";
    }
    config.cButtons = static_cast<UINT>(buttons.size());
    config.pButtons = buttons.empty() ? nullptr : buttons.data();
    config.nDefaultButton = IDOK;
    config.pfCallback = Notified;
    config.lpCallbackData = reinterpret_cast<LONG_PTR>(&call);

    int pressed = IDOK;
    if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) {
        // Only without common controls 6, which the program's manifest asks for.
        ShowMessageBox(owner, notice);
        return;
    }
    if (pressed == OpenListButton) {
        OpenWithWindows(owner, notice.FileToOpen, L"pliku",
                        L" Lista jest zapisana; otworzy ją każdy edytor tekstu.");
    } else if (pressed == OpenFolderButton) {
        OpenWithWindows(owner, notice.FolderToOpen, L"katalogu", L"");
    } else if (pressed == SendButton && offersSending) {
        send(*notice.Mailing);
    }
}

void ShowNotice(HWND owner, const TNotice& notice, const TSendChoice& send) {
    if (Replacement()) {
        Replacement()(owner, notice, send);
        return;
    }
    if (notice.Details.empty() && notice.FileToOpen.empty() && notice.FolderToOpen.empty() &&
        !(notice.Mailing && send)) {
        ShowMessageBox(owner, notice);
        return;
    }
    ShowTaskDialog(owner, notice, {}, send);
}

// Returning the previous function lets a caller put it back afterwards with a second call.
TNoticeBoxFunction ReplaceNoticeBox(TNoticeBoxFunction function) {
    return std::exchange(Replacement(), std::move(function));
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

#include <string>

// Creates a hidden top-level window of the class, registered at the first call, whose messages
// the procedure gets with `self` as the window's user data from WM_NCCREATE on.
HWND CreateTopWindow(const wchar_t* className, WNDPROC procedure, int backgroundColour,
                     const std::wstring& title, DWORD style, HWND owner, void* self);

// The window procedure of a class whose every window belongs to one TWindow, the `self` that
// CreateTopWindow was given: its messages go to TWindow::Message once TWindow knows its window,
// before that to the default procedure.
template <typename TWindow>
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<TWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || self->Window() == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Message(message, wParam, lParam);
}

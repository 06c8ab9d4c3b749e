// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

#include <string>

// Creates a hidden top-level window of the class, registered at the first call, whose messages
// the procedure gets with `self` as the window's user data from WM_NCCREATE on.
HWND CreateTopWindow(const wchar_t* className, WNDPROC procedure, int backgroundColour,
                     const std::wstring& title, DWORD style, HWND owner, void* self);

// The `self` CreateTopWindow was given; null before WM_NCCREATE.
template <typename TWindow> TWindow* WindowOf(HWND window, UINT message, LPARAM parameter) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(parameter);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    return reinterpret_cast<TWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

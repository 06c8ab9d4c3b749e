// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowClass.h"

// Registers the window class the first time its name is used, then creates a window of it; later
// calls with that name keep the first call's procedure and background colour.
HWND CreateTopWindow(const wchar_t* className, WNDPROC procedure, int backgroundColour,
                     const std::wstring& title, DWORD style, HWND owner, void* self) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, className, &windowClass) == FALSE) {
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The system owns this brush, so nobody deletes it.
        windowClass.hbrBackground = GetSysColorBrush(backgroundColour);
        windowClass.lpszClassName = className;
        RegisterClassExW(&windowClass);
    }
    // Messages such as WM_NCCREATE reach the procedure before this call returns, carrying `self`
    // in lpCreateParams.
    return CreateWindowExW(0, className, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, self);
}

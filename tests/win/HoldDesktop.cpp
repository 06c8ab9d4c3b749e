// SPDX-License-Identifier: GPL-3.0-or-later

// hold-desktop FILE: starts Wine's desktop, makes FILE once it is there, and holds it until the
// session ends. Wine's desktop process starts with the first program that makes a window, and
// ends a moment after the last one; started by a test, it keeps that test's output open, and
// CTest waits for it until the test times out. Held from before the tests, it never starts then.

#include <windows.h>

#include <shellapi.h>

int main() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        return 2;
    }
    // A window of messages alone: nothing shows, nothing takes the focus from the tests' windows.
    if (GetDesktopWindow() == nullptr ||
        CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                        nullptr) == nullptr) {
        return 1;
    }
    const HANDLE ready = CreateFileW(arguments[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE) {
        return 1;
    }
    CloseHandle(ready);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "Layout.h"
#include "TempFolder.h"
#include "Wide.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace {

// Starts the built program as a separate process and watches it from outside through window
// messages. The process id leads to the main window, the window to its edit field, and that
// field's text must equal the folder given on the command line. A posted close then has to end the
// process with exit code 0.
const std::filesystem::path WindowProgram = ZESTAWNIK_WINDOW_PROGRAM;

// Travels by address through EnumWindows as its LPARAM: Process goes in, Found comes out.
struct TSearch {
    DWORD Process;
    HWND Found = nullptr;
};

// The program's main window, once it shows; null when it shows none within 30 s.
HWND MainWindowOf(DWORD process) {
    TSearch search{process};
    // 300 tries, 100 ms apart, make up the 30 s.
    for (int tries = 0; tries < 300 && search.Found == nullptr; ++tries) {
        EnumWindows(
            [](HWND window, LPARAM parameter) {
                auto* wanted = reinterpret_cast<TSearch*>(parameter);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t name[64]{};
                GetClassNameW(window, name, 64);
                if (owner == wanted->Process && IsWindowVisible(window) != FALSE &&
                    std::wstring(name) == L"ZestawnikMainWindow") {
                    wanted->Found = window;
                    // FALSE stops the enumeration at the first match.
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        Sleep(100);
    }
    return search.Found;
}

// The text of the window's edit field, the only one the main window has.
std::wstring EditText(HWND window) {
    HWND edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
    std::wstring text(MAX_PATH, L'\0');
    // The size passed counts the terminating null, the returned length does not, so at most 259
    // characters come back.
    const auto length =
        SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace

TEST(StartUp, AFolderOnTheCommandLineIsTheSourceFolder) {
    const TTempFolder temporary;
    const std::filesystem::path folder = temporary / "Zawody Łączności";
    std::filesystem::create_directory(folder);
    // The quotes keep the folder's space from splitting it into two arguments. CreateProcessW may
    // write into this buffer, so it can't be const.
    std::wstring line = L"\"" + WindowProgram.native() + L"\" \"" + folder.native() + L"\"";
    STARTUPINFOW start{};
    start.cb = sizeof(start);
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &start, &started));
    HWND window = MainWindowOf(started.dwProcessId);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(EditText(window), folder.native());
    // Closed as by its close box: the program keeps its choices and ends.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(started.hProcess, 30000), WAIT_OBJECT_0);
    // Starts as a failure, so a failed GetExitCodeProcess can't pass for exit code 0.
    DWORD status = 1;
    GetExitCodeProcess(started.hProcess, &status);
    EXPECT_EQ(status, 0u);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

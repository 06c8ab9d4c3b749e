// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows program's start-up: the usage or the version where they are asked for, the main
// form with the choices kept in the registry, its window with the hidden folder chooser, the
// folder named on the command line and the message loop, in that order.
#include "BuiltInWorkbook.h"
#include "Console.h"
#include "FolderArgument.h"
#include "FolderBrowser.h"
#include "FolderChooser.h"
#include "MachineDrives.h"
#include "MainForm.h"
#include "MainWindow.h"
#include "NoticeBox.h"
#include "RegistrySettingsStore.h"
#include "SendWindow.h"
#include "StartFolder.h"
#include "Utf8Path.h"
#include "Wide.h"
#include "WindowCommandLine.h"

#include <windows.h>

#include <commctrl.h>

namespace {

// A windowed program has no console of its own: its text goes where its output was sent, or to
// the console it was started from; null when there is neither.
HANDLE Stream(DWORD which) {
    const HANDLE given = GetStdHandle(which);
    if (given != nullptr && given != INVALID_HANDLE_VALUE) {
        return given;
    }
    if (AttachConsole(ATTACH_PARENT_PROCESS) == FALSE && GetLastError() != ERROR_ACCESS_DENIED) {
        return nullptr;
    }
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    return console == INVALID_HANDLE_VALUE ? nullptr : console;
}

bool Write(DWORD which, const std::string& text) {
    if (text.empty()) {
        return true;
    }
    const HANDLE stream = Stream(which);
    if (stream == nullptr) {
        return false;
    }
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(stream, &mode) != FALSE) {
        const std::wstring wide = Wide(text);
        return WriteConsoleW(stream, wide.c_str(), static_cast<DWORD>(wide.size()), &written,
                             nullptr) != FALSE;
    }
    return WriteFile(stream, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) !=
           FALSE;
}

int Print(const TCommandLineAnswer& answer) {
    if (!Write(STD_OUTPUT_HANDLE, answer.Output) || !Write(STD_ERROR_HANDLE, answer.Error)) {
        // Started from Explorer or a shortcut: nowhere to write to but a box.
        MessageBoxW(nullptr, Wide(answer.Output + answer.Error).c_str(), Wide(ProgramTitle).c_str(),
                    answer.Status == 0 ? MB_OK | MB_ICONINFORMATION : MB_OK | MB_ICONERROR);
    }
    return answer.Status;
}

std::vector<std::filesystem::path> FolderPaths(const std::vector<std::string>& folders) {
    std::vector<std::filesystem::path> paths;
    for (const std::string& folder : folders) {
        paths.push_back(PathFromUtf8(folder));
    }
    return paths;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const TWindowCommandLine commandLine = ReadWindowCommandLine(CommandLineArguments(0, nullptr));
    if (commandLine.Answer) {
        return Print(*commandLine.Answer);
    }
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);

    // The only place the user's settings are read; the form writes through this store.
    TRegistrySettingsStore store;
    TMainForm form(BuiltInWorkbook());
    form.Restore(store);
    form.KeepChoicesIn(&store);
    // It outlives the chooser that draws it.
    TFolderBrowser browser(form, MachineDrives(), ChooserStartFolder(form));
    TMainWindow mainWindow(form, browser);
    mainWindow.Ended = [] { PostQuitMessage(0); };
    // Last, so that a folder from the desktop wins over any the windows start with.
    if (const auto notice = OpenFolderArgument(browser, FolderPaths(commandLine.Folders))) {
        ShowNotice(mainWindow.Window(), *notice);
    }

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab, the arrow keys, Enter and Escape move among the controls as in a dialog.
        if (IsDialogMessageW(mainWindow.Window(), &message) != FALSE ||
            IsDialogMessageW(mainWindow.Chooser().Window(), &message) != FALSE ||
            (mainWindow.Sending() != nullptr &&
             IsDialogMessageW(mainWindow.Sending()->Window(), &message) != FALSE)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

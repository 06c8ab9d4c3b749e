// SPDX-License-Identifier: GPL-3.0-or-later

// zestawnik-screenshots OUTPUT EXAMPLES, the Windows build: pictures of zestawnik.exe's windows
// and boxes for the guide (windows-*.png), taken from the screen as the windows' own code draws
// them, on a copy of the example logs, in the order a user meets them.
#include "BuiltInWorkbook.h"
#include "FolderBrowser.h"
#include "FolderChooser.h"
#include "MachineDrives.h"
#include "MainForm.h"
#include "MainWindow.h"
#include "PngFile.h"
#include "Utf8Path.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lets the windows draw what they were told to.
void Drain() {
    for (int round = 0; round < 10; ++round) {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(30);
    }
}

void Save(HWND window, const fs::path& file) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Drain();
    RECT place{};
    GetWindowRect(window, &place);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    HDC screen = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(screen);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height; // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(copy, picture);
    BitBlt(copy, 0, 0, width, height, screen, place.left, place.top, SRCCOPY | CAPTUREBLT);
    SelectObject(copy, old);
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    const auto* pixels = static_cast<const unsigned char*>(bits);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
         ++i) {
        rgb.insert(rgb.end(), {pixels[4 * i + 2], pixels[4 * i + 1], pixels[4 * i]});
    }
    DeleteObject(picture);
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    if (!WritePng(file, width, height, rgb)) {
        std::fprintf(stderr, "zestawnik-screenshots: nie można zapisać %s\n",
                     PathToUtf8(file).c_str());
        std::exit(1);
    }
    std::printf("%s\n", PathToUtf8(file).c_str());
}

// The box a click is about to show: where its pictures go, and whether it is a task dialog.
struct TBoxPictures {
    fs::path File{};
    fs::path DetailsFile{};
    bool TaskDialog = false;
};
TBoxPictures Pending;

HWND ShownBox() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) {
            wchar_t name[16]{};
            GetClassNameW(window, name, 16);
            if (IsWindowVisible(window) != FALSE && std::wstring(name) == L"#32770") {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The child of the box with the text, as the box's own controls are known.
HWND ChildWithText(HWND box, const wchar_t* text) {
    struct TSearch {
        const wchar_t* Text;
        HWND Found;
    } search{text, nullptr};
    EnumChildWindows(
        box,
        [](HWND child, LPARAM parameter) {
            auto* wanted = reinterpret_cast<TSearch*>(parameter);
            wchar_t shown[64]{};
            GetWindowTextW(child, shown, 64);
            if (std::wstring(shown) == wanted->Text) {
                wanted->Found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

void CALLBACK LookForTheBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = ShownBox();
    if (box == nullptr) {
        return;
    }
    KillTimer(nullptr, timer);
    Save(box, Pending.File);
    if (!Pending.DetailsFile.empty()) {
        if (HWND details = ChildWithText(box, L"Pokaż szczegóły")) {
            SendMessageW(details, BM_CLICK, 0, 0);
        }
        Save(box, Pending.DetailsFile);
    }
    if (Pending.TaskDialog) {
        SendMessageW(box, TDM_CLICK_BUTTON, IDOK, 0);
    } else {
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
}

// Draws the box the click shows (once the run it starts has ended), and again with its details
// open when it has them, then closes it as OK does.
void SaveBoxOf(const TMainForm& form, HWND button, TBoxPictures pictures) {
    Pending = std::move(pictures);
    SetTimer(nullptr, 0, 200, LookForTheBox);
    SendMessageW(button, BM_CLICK, 0, 0);
    MSG message{};
    while (form.Running() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Użycie: zestawnik-screenshots KATALOG_OBRAZÓW KATALOG_PRZYKŁADÓW\n");
        return 2;
    }
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    const fs::path output = PathFromUtf8(argv[1]);
    // The chooser of a first start opens in the user's documents; the pictures' own, with a
    // contest's folder named as an organiser would name it, so that they show nothing of this
    // machine's user.
    const fs::path user = L"C:\\Users\\Organizator";
    const fs::path documents = user / L"Documents";
    const fs::path logs = documents / L"Zawody 2026";
    fs::remove_all(user);
    fs::create_directories(logs);
    // The example logs of the folder itself; its sub-folders are examples of their own.
    for (const auto& entry : fs::directory_iterator(PathFromUtf8(argv[2]))) {
        if (entry.is_regular_file()) {
            fs::copy_file(entry.path(), logs / entry.path().filename());
        }
    }
    fs::create_directories(output);

    TMainForm form(BuiltInWorkbook());
    TFolderBrowser browser(form, MachineDrives(), documents);
    TMainWindow mainWindow(form, browser);
    Save(mainWindow.Window(), output / "windows-1-okno-glowne.png");

    SaveBoxOf(form, mainWindow.Control("startButton"),
              {.File = output / "windows-2-brak-katalogu.png"});

    SendMessageW(mainWindow.Control("chooseButton"), BM_CLICK, 0, 0);
    // Into the contest's folder, as the user's double click goes.
    for (std::size_t item = 0; item < browser.Items().size(); ++item) {
        if (browser.Items()[item].Folder == logs) {
            browser.OpenItem(item);
            break;
        }
    }
    Save(mainWindow.Chooser().Window(), output / "windows-3-wybor-folderu.png");
    SendMessageW(mainWindow.Chooser().Control("chooseButton"), BM_CLICK, 0, 0);
    for (const char* role : {"qsoCountBox", "pointsBox", "nameBox", "workbookBox"}) {
        SendMessageW(mainWindow.Control(role), BM_CLICK, 0, 0);
    }
    Save(mainWindow.Window(), output / "windows-4-katalog-i-kolumny.png");

    SaveBoxOf(form, mainWindow.Control("startButton"),
              {.File = output / "windows-5-komunikat.png",
               .DetailsFile = output / "windows-6-uwagi.png",
               .TaskDialog = true});

    // A run that fails: a folder where the list has to go.
    for (const auto& entry : fs::directory_iterator(logs)) {
        if (PathToUtf8(entry.path().filename()).starts_with("zestawnik ")) {
            fs::remove(entry.path());
            fs::create_directory(entry.path());
        }
    }
    SaveBoxOf(form, mainWindow.Control("startButton"), {.File = output / "windows-7-blad.png"});

    fs::remove_all(user);
    return 0;
}

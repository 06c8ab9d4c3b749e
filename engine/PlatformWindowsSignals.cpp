// SPDX-License-Identifier: GPL-3.0-or-later

// Interrupts on Windows (Ctrl+C, Ctrl+Break, closing the console): the names they remove.

#include "Platform.h"

#include "Console.h"
#include "PlatformShared.h"
#include "PlatformWindows.h"

#include "FileReasons.h"
#include "Utf8Path.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <random>
#include <string>
#include <string_view>

namespace {

// A name the console handler removes, copied where the handler's thread can read it.
struct TRemoval {
    std::array<wchar_t, 32768> Name{};
    bool Folder = false;
    std::atomic<bool> Armed = false;
};

// The list's temporary file, the workbook's private folder and the workbook in it, and room to
// spare.
std::array<TRemoval, 4> Removals{};
std::atomic<bool> HandlerInstalled = false;

// Ctrl+C, Ctrl+Break and closing the console run this on a thread of their own; FALSE hands the
// event on to the default handler, which ends the program.
BOOL WINAPI RemoveAndEnd(DWORD) {
    // Files first: a folder goes only once it is empty.
    for (const bool folders : {false, true}) {
        for (const TRemoval& removal : Removals) {
            if (removal.Armed && removal.Folder == folders) {
                if (folders) {
                    RemoveDirectoryW(removal.Name.data());
                } else {
                    DeleteFileW(removal.Name.data());
                }
            }
        }
    }
    return FALSE;
}

void ArmRemoval(const std::filesystem::path& path, bool folder) {
    const std::wstring name = LongPath(path);
    const auto free =
        std::ranges::find_if(Removals, [](const TRemoval& removal) { return !removal.Armed; });
    if (free == Removals.end() || name.size() >= free->Name.size()) {
        return;
    }
    std::copy(name.begin(), name.end(), free->Name.begin());
    free->Name[name.size()] = L'\0';
    free->Folder = folder;
    free->Armed = true;
    if (!HandlerInstalled.exchange(true)) {
        SetConsoleCtrlHandler(RemoveAndEnd, TRUE);
    }
}

} // namespace

void RemoveOnInterrupt(const std::filesystem::path& file) {
    ArmRemoval(file, false);
}

std::FILE* CreateNamedFile(const std::filesystem::path& path, std::error_code& reason) {
    // Shared for deletion, so that the console handler can remove it while it is open.
    const HANDLE handle =
        CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = LastWindowsError(path);
        return nullptr;
    }
    const int descriptor =
        _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    std::FILE* file = descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
    if (file == nullptr) {
        reason = LastSystemError();
        if (descriptor < 0) {
            CloseHandle(handle);
        } else {
            _close(descriptor);
        }
        DeleteFileW(LongPath(path).c_str());
        return nullptr;
    }
    ArmRemoval(path, false);
    return file;
}

void ForgetOnInterrupt(const std::filesystem::path& name) {
    for (TRemoval& removal : Removals) {
        if (removal.Armed && LongPath(name) == removal.Name.data()) {
            removal.Armed = false;
        }
    }
    if (std::ranges::none_of(Removals,
                             [](const TRemoval& removal) { return removal.Armed.load(); }) &&
        HandlerInstalled.exchange(false)) {
        SetConsoleCtrlHandler(RemoveAndEnd, FALSE);
    }
}

TPrivateFolderPlace CreatePrivateFolder(const std::filesystem::path& parent,
                                        std::error_code& reason) {
    // Windows has no mkdtemp: the X's are filled in here, until a name is free.
    const std::string_view pattern = PrivateFolderTemplate;
    const std::string_view letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(pattern);
        for (char& c : name) {
            if (c == 'X') {
                c = letters[letter(random)];
            }
        }
        std::filesystem::path folder = parent / name;
        if (CreateDirectoryW(LongPath(folder).c_str(), nullptr)) {
            ArmRemoval(folder, true);
            return {folder, folder};
        }
        reason = LastWindowsError(folder);
        if (reason != std::errc::file_exists) {
            return {};
        }
    }
    return {};
}

std::error_code WriteFileIn(const TPrivateFolderPlace& folder, std::string_view name,
                            std::string_view bytes) {
    const std::filesystem::path path = folder.Reached / PathFromUtf8(name);
    // Shared for deletion, so that the console handler can remove it while it is open.
    const HANDLE file =
        CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return LastWindowsError(path);
    }
    std::error_code reason;
    for (std::string_view left = bytes; !left.empty();) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(left.size(), 1U << 30));
        if (!WriteFile(file, left.data(), chunk, &written, nullptr)) {
            reason = LastWindowsError(path);
            break;
        }
        left.remove_prefix(written);
    }
    CloseHandle(file);
    return reason;
}

// Windows has no file size limit and no pipe signal that end a program.
void FailWritesPastFileSizeLimit() {}

void FailWritesToClosedPipes() {}

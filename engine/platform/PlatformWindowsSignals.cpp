// SPDX-License-Identifier: GPL-3.0-or-later

// Interrupts on Windows (Ctrl+C, Ctrl+Break, closing the console): the names they remove, and the
// files they empty a folder of.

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
#include <bit>
#include <random>
#include <string>
#include <string_view>

namespace {

// A name the console handler removes, copied where the handler's thread can read it.
struct TRemoval {
    std::array<wchar_t, 32768> Name{};
    bool Folder = false;
    // A folder's own handle, where it is held open (so that no other program may rename it),
    // through which it goes once emptied.
    HANDLE Held = nullptr;
    std::atomic<bool> Armed = false;
};

// Every output of a run stands ready at once before the first is put in place: the list's and
// the check table's temporary files, the workbook's private folder and the workbook in it, the
// reports' private folder (then the earlier reports it replaced), and room to spare.
std::array<TRemoval, 8> Removals{};
std::atomic<bool> HandlerInstalled = false;
// Set first thing by an interrupt, so that no thread makes another file it would leave behind.
std::atomic<bool> Interrupted = false;
// Held by the handler while it removes, and by whoever changes what it removes: the handler runs
// on a thread of its own, at any moment.
SRWLOCK RemovalsLock = SRWLOCK_INIT;
thread_local int RemovalsHeld = 0;

// Holds the removals for this thread while it lives; held again on the same thread, it nests.
class THeldRemovals {
public:
    THeldRemovals() {
        if (RemovalsHeld++ == 0) {
            AcquireSRWLockExclusive(&RemovalsLock);
        }
    }
    ~THeldRemovals() {
        if (--RemovalsHeld == 0) {
            ReleaseSRWLockExclusive(&RemovalsLock);
        }
    }
    THeldRemovals(const THeldRemovals&) = delete;
    THeldRemovals& operator=(const THeldRemovals&) = delete;
};

// Removes the files of the folder (a whole path), and its empty sub-folders.
void EmptyFolder(const wchar_t* folder) {
    const std::wstring path = folder;
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring_view name = entry.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        const std::wstring file = path + L"\\" + std::wstring(name);
        if (Has(entry.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY)) {
            RemoveDirectoryW(file.c_str());
        } else {
            DeleteFileW(file.c_str());
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

// A folder goes once its files are gone; a file another thread is still writing goes only once it
// is closed, and one it was making as the interrupt came may appear meanwhile: the folder is
// emptied again, a bounded number of times.
void RemoveFolder(const wchar_t* folder, HANDLE held) {
    if (held != nullptr) {
        // Listed through its handle, which refuses the sharing a search by its name needs; its
        // files were all there to check before it was armed, none of them being written.
        const std::wstring path = folder;
        ForEachEntryThrough(held, [&](std::wstring_view name, DWORD attributes) {
            const std::wstring entry = path + L"\\" + std::wstring(name);
            if (Has(attributes, FILE_ATTRIBUTE_DIRECTORY)) {
                RemoveDirectoryW(entry.c_str());
            } else {
                DeleteFileW(entry.c_str());
            }
        });
        FILE_DISPOSITION_INFO removal{TRUE};
        SetFileInformationByHandle(held, FileDispositionInfo, &removal, sizeof removal);
        return;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        EmptyFolder(folder);
        if (RemoveDirectoryW(folder) || GetLastError() != ERROR_DIR_NOT_EMPTY) {
            return;
        }
        Sleep(10);
    }
}

// Ctrl+C, Ctrl+Break and closing the console run this on a thread of its own; FALSE hands the
// event on to the default handler, which ends the program. The lock is never let go: nothing is
// to be renamed or made after this.
BOOL WINAPI RemoveAndEnd(DWORD) {
    Interrupted.store(true);
    AcquireSRWLockExclusive(&RemovalsLock);
    // Files first: a folder goes only once it is empty.
    for (const bool folders : {false, true}) {
        for (const TRemoval& removal : Removals) {
            if (removal.Armed && removal.Folder == folders) {
                if (folders) {
                    RemoveFolder(removal.Name.data(), removal.Held);
                } else {
                    DeleteFileW(removal.Name.data());
                }
            }
        }
    }
    return FALSE;
}

void ArmRemoval(const std::filesystem::path& path, bool folder, HANDLE handle = nullptr) {
    const THeldRemovals held;
    const std::wstring name = LongPath(path);
    const auto free =
        std::ranges::find_if(Removals, [](const TRemoval& removal) { return !removal.Armed; });
    if (free == Removals.end() || name.size() >= free->Name.size()) {
        return;
    }
    std::copy(name.begin(), name.end(), free->Name.begin());
    free->Name[name.size()] = L'\0';
    free->Folder = folder;
    // Copied, so that it stays the folder's whatever its owner does with its own.
    free->Held = nullptr;
    if (handle != nullptr) {
        DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &free->Held, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
    }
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
    const THeldRemovals held;
    for (TRemoval& removal : Removals) {
        if (removal.Armed && LongPath(name) == removal.Name.data()) {
            removal.Armed = false;
            if (removal.Held != nullptr) {
                CloseHandle(removal.Held);
                removal.Held = nullptr;
            }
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

void RemoveFolderOnInterrupt(const TPrivateFolderPlace& folder) {
    ArmRemoval(folder.Name, true,
               folder.Descriptor < 0 ? nullptr
                                     : std::bit_cast<HANDLE>(_get_osfhandle(folder.Descriptor)));
}

void WithInterruptsHeld(const std::function<void()>& work) {
    const THeldRemovals held;
    work();
}

int CreateFileIn(const TPrivateFolderPlace& folder, std::string_view name,
                 std::error_code& reason) {
    if (Interrupted.load()) {
        reason = std::make_error_code(std::errc::interrupted);
        return -1;
    }
    const std::filesystem::path path = folder.Reached / PathFromUtf8(name);
    // Shared for deletion, so that the console handler can remove it while it is open.
    const HANDLE file =
        CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = LastWindowsError(path);
        return -1;
    }
    const int descriptor = DescriptorOf(file, _O_WRONLY | _O_BINARY);
    if (descriptor < 0) {
        reason = LastSystemError();
    }
    return descriptor;
}

std::error_code WriteAll(int descriptor, std::string_view bytes) {
    for (std::string_view left = bytes; !left.empty();) {
        const int written =
            _write(descriptor, left.data(),
                   static_cast<unsigned>(std::min<std::size_t>(left.size(), 1U << 30)));
        if (written < 0) {
            return LastSystemError();
        }
        left.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Windows has no file size limit and no pipe signal that end a program.
void FailWritesPastFileSizeLimit() {}

void FailWritesToClosedPipes() {}

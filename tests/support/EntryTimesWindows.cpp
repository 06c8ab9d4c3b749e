// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntryTimes.h"

#include <windows.h>

#include <string>
#include <system_error>

// The C library sets no time on a folder: the handle's own call does, for a folder as for a file.
void MakeOlder(const std::filesystem::path& entry, std::chrono::hours age) {
    const HANDLE handle =
        CreateFileW(entry.c_str(), FILE_WRITE_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER then{};
    then.LowPart = now.dwLowDateTime;
    then.HighPart = now.dwHighDateTime;
    // FILETIME counts 100 ns.
    then.QuadPart -= static_cast<ULONGLONG>(std::chrono::seconds(age).count()) * 10'000'000;
    const FILETIME older{then.LowPart, then.HighPart};
    const bool set =
        handle != INVALID_HANDLE_VALUE && SetFileTime(handle, nullptr, nullptr, &older);
    const DWORD error = GetLastError();
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
    }
    if (!set) {
        std::string what = "SetFileTime ";
        what += entry.string();
        throw std::system_error(static_cast<int>(error), std::system_category(), what);
    }
}

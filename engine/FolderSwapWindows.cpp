// SPDX-License-Identifier: GPL-3.0-or-later

// The whole folder's calls on Windows.

#include "Platform.h"

#include <windows.h>

namespace {

std::error_code LastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

} // namespace

std::error_code FlushFolderFiles(const std::filesystem::path& folder) {
    // No call flushes a folder's files at once for a user without an administrator's rights.
    std::error_code reason;
    for (const auto& entry : std::filesystem::directory_iterator(folder, reason)) {
        const HANDLE file = CreateFileW(entry.path().c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return LastError();
        }
        const bool flushed = FlushFileBuffers(file) != 0;
        const std::error_code failure = flushed ? std::error_code() : LastError();
        CloseHandle(file);
        if (failure) {
            return failure;
        }
    }
    return reason;
}

std::error_code ExchangeEntries(const std::filesystem::path&, const std::filesystem::path&) {
    return std::make_error_code(std::errc::operation_not_supported);
}

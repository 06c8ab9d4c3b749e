// SPDX-License-Identifier: GPL-3.0-or-later

// The whole folder's calls on Linux and other POSIX systems.

#include "FileError.h"
#include "FileReasons.h"
#include "Platform.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

std::error_code FlushFolderFiles(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return LastSystemError();
    }
#ifdef __linux__
    const bool flushed = syncfs(descriptor) == 0;
#else
    const bool flushed = fsync(descriptor) == 0;
    sync();
#endif
    const std::error_code reason = flushed ? std::error_code() : LastSystemError();
    close(descriptor);
    return reason;
}

std::error_code ExchangeEntries(const std::filesystem::path& a, const std::filesystem::path& b) {
#ifdef RENAME_EXCHANGE
    if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) {
        return {};
    }
    // A file system without the exchange (some network and older ones) says EINVAL.
    if (errno != EINVAL && errno != ENOSYS) {
        return LastSystemError();
    }
#endif
    return std::make_error_code(std::errc::operation_not_supported);
}

// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' reasons, as the C library would name them, and as portable conditions.

#include "Platform.h"
#include "PlatformWindows.h"

#include "FileReasons.h"

// Turns the last Windows error into a portable code or one of the program's own file problems, and
// later sorts the codes that had no such match. A number the switch does not know keeps its value
// in the system category, and it is there that IsDiskQuotaExceeded and ReasonCondition look for
// it. The call must come straight after the failed one, before another Windows call replaces the
// error.
std::error_code LastWindowsError(const std::filesystem::path& path) {
    // Read before anything else, since looking up the path's attributes below may set a new error.
    const DWORD error = GetLastError();
    switch (error) {
    case ERROR_INVALID_NAME:
        return FileProblemError(TFileProblem::ForbiddenName);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
        return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
        // Windows opens no folder as a file and replaces none, and says only "access denied".
        if (Has(AttributesOf(path), FILE_ATTRIBUTE_DIRECTORY)) {
            return std::make_error_code(std::errc::is_a_directory);
        }
        return std::make_error_code(std::errc::permission_denied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return FileProblemError(TFileProblem::InUse);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return std::make_error_code(std::errc::file_exists);
    case ERROR_DIRECTORY:
        return std::make_error_code(std::errc::not_a_directory);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_WRITE_PROTECT:
        return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return std::make_error_code(std::errc::not_enough_memory);
    default:
        return {static_cast<int>(error), std::system_category()};
    }
}

namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW-w64's winerror.h lacks.
constexpr int DiskQuotaExceeded = 1295;

} // namespace

bool IsDiskQuotaExceeded(std::error_code reason) {
    return reason.category() == std::system_category() && reason.value() == DiskQuotaExceeded;
}

// A code of another category, or a number not listed here, falls through to the library's own
// mapping. Error 1295 from a full quota has no case here, so callers that care ask
// IsDiskQuotaExceeded.
std::error_condition ReasonCondition(std::error_code reason) {
    if (reason.category() == std::system_category()) {
        switch (reason.value()) {
        case ERROR_FILE_TOO_LARGE:
            return std::errc::file_too_large;
        case ERROR_CANT_RESOLVE_FILENAME:
            return std::errc::too_many_symbolic_link_levels;
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
            return std::errc::io_error;
        default:
            break;
        }
    }
    return reason.default_error_condition();
}

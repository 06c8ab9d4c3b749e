// SPDX-License-Identifier: GPL-3.0-or-later

// Paths as Windows' calls take them, and what the system says of the file at one.

#include "PlatformWindows.h"

#include <filesystem>
#include <string>
#include <system_error>

std::wstring LongPath(const std::filesystem::path& path) {
    const std::wstring& given = path.native();
    if (given.starts_with(L"\\\\?\\") || given.starts_with(L"\\\\.\\")) {
        return given;
    }
    // Made whole here, not by the system: GetFullPathNameW would drop a trailing dot or space.
    std::filesystem::path whole = path;
    if (!path.is_absolute()) {
        std::error_code failure;
        whole = path.has_root_name() || path.has_root_directory()
                    ? std::filesystem::absolute(path, failure)
                    : std::filesystem::current_path(failure) / path;
        if (failure) {
            return given;
        }
    }
    std::wstring text = whole.lexically_normal().make_preferred().native();
    // A share's path "\\server\share\..." is "\\?\UNC\server\share\...".
    if (text.starts_with(L"\\\\")) {
        return L"\\\\?\\UNC\\" + text.substr(2);
    }
    return L"\\\\?\\" + text;
}

DWORD AttributesOf(const std::filesystem::path& path) {
    return GetFileAttributesW(LongPath(path).c_str());
}

bool Has(DWORD attributes, DWORD wanted) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & wanted) != 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderCheck.h"

// Tells a folder from a missing, unreachable or other path by one status call, which reports
// failure through reason instead of throwing. A link to a folder counts as a folder.
TFolderCheck CheckFolder(const std::filesystem::path& folder) {
    std::error_code reason;
    const std::filesystem::file_status status = std::filesystem::status(folder, reason);
    if (std::filesystem::is_directory(status)) {
        return {TFolderState::Folder, {}};
    }
    if (status.type() == std::filesystem::file_type::not_found) {
        return {TFolderState::Missing, reason};
    }
    if (std::filesystem::exists(status)) {
        // A status call that succeeds leaves no error in reason, so one is made here.
        return {TFolderState::NotAFolder, std::make_error_code(std::errc::not_a_directory)};
    }
    return {TFolderState::Unreachable, reason};
}

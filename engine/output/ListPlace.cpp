// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListPlace.h"

#include "FileError.h"
#include "FileReasons.h"
#include "LinkWalk.h"
#include "Platform.h"

#include <utility>

std::filesystem::path LinkedName(std::filesystem::path file) {
    std::error_code reason;
    std::filesystem::path linked = FollowLinks(std::move(file), reason);
    if (reason) {
        throw TFileError(CannotWriteFile, linked, reason);
    }
    return linked;
}

namespace {

TListPlace ChosenPlace(const std::filesystem::path& file) {
    // Windows opens a device for such a name in any folder, which its status does not tell.
    if (NamesADevice(file)) {
        return {TListPlace::lpStraight, file};
    }
    std::error_code reason;
    const std::filesystem::file_status status = std::filesystem::status(file, reason);
    // A new name, or one the system cannot look at: making the list file there tells why not.
    if (!std::filesystem::exists(status)) {
        return {TListPlace::lpReplaced, LinkedName(file)};
    }
    if (std::filesystem::is_directory(status)) {
        throw TFileError(CannotWriteFile, file, std::make_error_code(std::errc::is_a_directory));
    }
    if (std::filesystem::is_regular_file(status)) {
        const std::filesystem::path real = std::filesystem::canonical(file, reason);
        if (reason) {
            throw TFileError(CannotWriteFile, file, reason);
        }
        return {TListPlace::lpReplaced, real};
    }
    if (std::filesystem::is_character_file(status) || std::filesystem::is_fifo(status) ||
        std::filesystem::is_socket(status)) {
        return {TListPlace::lpStraight, file};
    }
    // A block device: a disk, which a list must never overwrite.
    throw TFileError(CannotWriteFile, file, NotRegularFileError());
}

} // namespace

TListPlace FindListPlace(const TListTarget& target, const std::filesystem::path& defaultFile) {
    if (target.StandardOutput) {
        return {TListPlace::lpStandardOutput, {}};
    }
    if (target.File.empty()) {
        return {TListPlace::lpReplaced, defaultFile};
    }
    return ChosenPlace(target.File);
}

TListFile OpenListFile(const TListPlace& place) {
    switch (place.Kind) {
    case TListPlace::lpStandardOutput:
        return TListFile(TListFile::StandardOutputTag{});
    case TListPlace::lpStraight:
        return TListFile(TListFile::StraightTag{}, place.File);
    case TListPlace::lpReplaced:
        break;
    }
    return TListFile(place.File);
}

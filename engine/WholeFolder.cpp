// SPDX-License-Identifier: GPL-3.0-or-later

#include "WholeFolder.h"

#include "FileError.h"
#include "FileReasons.h"
#include "Platform.h"
#include "TemporaryFile.h"
#include "Utf8Path.h"

namespace {

using std::filesystem::perms;

// The folder's rights from its files': whoever may read them may also enter it.
perms FolderPermissions(perms files) {
    perms folder = files | perms::owner_all;
    for (const auto& [read, enter] : {std::pair(perms::group_read, perms::group_exec),
                                      std::pair(perms::others_read, perms::others_exec)}) {
        if ((files & read) != perms::none) {
            folder |= enter;
        }
    }
    return folder;
}

// Removes the folder and what it holds, as far as it can; nothing else can be done about it.
void RemoveQuietly(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

TWholeFolder::TWholeFolder(const std::filesystem::path& target) : Target(target) {
    std::error_code reason;
    Private = CreatePrivateFolder(FolderOf(target), reason);
    if (Private.Name.empty()) {
        throw TFileError(CannotWriteFile, Target, reason);
    }
}

TWholeFolder::~TWholeFolder() {
    Release();
    if (!Private.Name.empty()) {
        ForgetOnInterrupt(Private.Name);
        RemoveQuietly(Private.Name);
    }
}

void TWholeFolder::Release() {
    if (Private.Descriptor >= 0) {
        CloseFile(Private.Descriptor);
        Private.Descriptor = -1;
    }
}

void TWholeFolder::Add(std::string_view name, std::string_view bytes) {
    if (const std::error_code reason = WriteFileIn(Private, name, bytes)) {
        throw TFileError(CannotWriteFile, Target / PathFromUtf8(name), reason);
    }
    std::call_once(FileWritten, [&] {
        std::error_code ignored;
        FilePermissions =
            std::filesystem::status(Private.Reached / PathFromUtf8(name), ignored).permissions();
        AnyFileWritten = true;
    });
}

void TWholeFolder::Commit() {
    const std::filesystem::path temporary = Private.Name;
    std::error_code reason;
    if (AnyFileWritten) {
        std::filesystem::permissions(Private.Reached, FolderPermissions(FilePermissions), reason);
    }
    if (!reason) {
        reason = FlushFolderFiles(Private.Reached);
    }
    Release();
    if (reason) {
        throw TFileError(CannotWriteFile, Target, reason);
    }
    const std::filesystem::file_status earlier = std::filesystem::symlink_status(Target, reason);
    if (!std::filesystem::exists(earlier)) {
        std::filesystem::rename(temporary, Target, reason);
        if (reason) {
            throw TFileError(CannotWriteFile, Target, reason);
        }
    } else if (!std::filesystem::is_directory(earlier)) {
        throw TFileError(CannotWriteFile, Target, std::make_error_code(std::errc::not_a_directory));
    } else if (reason = ExchangeEntries(temporary, Target); !reason) {
        // The temporary name now holds the earlier folder.
        RemoveQuietly(temporary);
    } else if (reason == std::errc::operation_not_supported) {
        // The earlier folder goes aside first, and comes back if the new one cannot take its place.
        const std::filesystem::path aside = TemporaryNameBeside(Target, "");
        std::filesystem::rename(Target, aside, reason);
        if (!reason) {
            std::filesystem::rename(temporary, Target, reason);
            if (reason) {
                std::error_code ignored;
                std::filesystem::rename(aside, Target, ignored);
            } else {
                RemoveQuietly(aside);
            }
        }
        if (reason) {
            throw TFileError(CannotWriteFile, Target, reason);
        }
    } else {
        throw TFileError(CannotWriteFile, Target, reason);
    }
    ForgetOnInterrupt(temporary);
    Private.Name.clear();
    FlushFolderToDisk(FolderOf(Target));
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "WholeFolder.h"

#include "FileError.h"
#include "FileReasons.h"
#include "Platform.h"
#include "TemporaryFile.h"
#include "Utf8Path.h"

#include <cstdio>
#include <memory>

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
    const TPrivateFolderPlace place = CreatePrivateFolder(FolderOf(target), reason);
    if (place.Name.empty()) {
        throw TFileError(CannotWriteFile, Target, reason);
    }
    Temporary = place.Name;
    Reached = place.Reached;
    Descriptor = place.Descriptor;
}

TWholeFolder::~TWholeFolder() {
    Release();
    if (!Temporary.empty()) {
        ForgetOnInterrupt(Temporary);
        RemoveQuietly(Temporary);
    }
}

void TWholeFolder::Release() {
    if (Descriptor >= 0) {
        CloseFile(Descriptor);
        Descriptor = -1;
    }
}

void TWholeFolder::Add(std::string_view name, std::string_view bytes) {
    const std::filesystem::path path = Reached / PathFromUtf8(name);
    const std::filesystem::path shown = Target / PathFromUtf8(name);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenFile(path, "wb"), &std::fclose);
    if (!file) {
        throw TFileError(CannotWriteFile, shown, LastSystemError());
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fflush(file.get()) != 0) {
        throw TFileError(CannotWriteFile, shown, LastSystemError());
    }
    if (!FileWritten) {
        std::error_code ignored;
        FilePermissions = std::filesystem::status(path, ignored).permissions();
        FileWritten = true;
    }
}

void TWholeFolder::Commit() {
    std::error_code reason;
    if (FileWritten) {
        std::filesystem::permissions(Reached, FolderPermissions(FilePermissions), reason);
    }
    if (!reason) {
        reason = FlushFolderFiles(Reached);
    }
    Release();
    if (reason) {
        throw TFileError(CannotWriteFile, Target, reason);
    }
    const std::filesystem::file_status earlier = std::filesystem::symlink_status(Target, reason);
    if (!std::filesystem::exists(earlier)) {
        std::filesystem::rename(Temporary, Target, reason);
        if (reason) {
            throw TFileError(CannotWriteFile, Target, reason);
        }
    } else if (!std::filesystem::is_directory(earlier)) {
        throw TFileError(CannotWriteFile, Target, std::make_error_code(std::errc::not_a_directory));
    } else if (reason = ExchangeEntries(Temporary, Target); !reason) {
        // The temporary name now holds the earlier folder.
        RemoveQuietly(Temporary);
    } else if (reason == std::errc::operation_not_supported) {
        // The earlier folder goes aside first, and comes back if the new one cannot take its place.
        const std::filesystem::path aside = TemporaryNameBeside(Target, "");
        std::filesystem::rename(Target, aside, reason);
        if (!reason) {
            std::filesystem::rename(Temporary, Target, reason);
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
    ForgetOnInterrupt(Temporary);
    Temporary.clear();
    FlushFolderToDisk(FolderOf(Target));
}

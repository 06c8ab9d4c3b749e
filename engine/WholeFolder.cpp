// SPDX-License-Identifier: GPL-3.0-or-later

#include "WholeFolder.h"

#include "FileError.h"
#include "FileReasons.h"
#include "ParallelTasks.h"
#include "Platform.h"
#include "TemporaryFile.h"
#include "Utf8Path.h"

#include <string>
#include <vector>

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

TWholeFolder::TWholeFolder(const std::filesystem::path& target, std::size_t jobs)
    : Target(target), Jobs(jobs) {
    std::error_code reason;
    Private = CreatePrivateFolder(FolderOf(target), reason);
    if (Private.Name.empty()) {
        throw TFileError(CannotWriteFile, Target, reason);
    }
}

TWholeFolder::~TWholeFolder() {
    if (!Private.Name.empty()) {
        RemoveWhole(Private);
    }
    Release(Private);
}

void TWholeFolder::Release(TPrivateFolderPlace& folder) {
    if (folder.Descriptor >= 0) {
        CloseFile(folder.Descriptor);
        folder.Descriptor = -1;
    }
}

void TWholeFolder::RemoveWhole(TPrivateFolderPlace& folder) const {
    // Removing a file frees its blocks, which can wait on the disk (a discard): many at once.
    const std::vector<std::string> names = EntryNamesIn(folder);
    RunParallel(names.size(), Jobs, [&](std::size_t i) { RemoveFileIn(folder, names[i]); });
    Release(folder);
    // What is left: sub-folders, and the folder itself.
    RemoveQuietly(folder.Name);
    ForgetOnInterrupt(folder.Name);
}

TWholeFolder::TFile::~TFile() {
    CloseFile(Descriptor);
}

void TWholeFolder::TFile::Write(std::string_view bytes) {
    if (const std::error_code reason = WriteAll(Descriptor, bytes)) {
        throw TFileError(CannotWriteFile, Path, reason);
    }
}

TWholeFolder::TFile TWholeFolder::Create(std::string_view name) {
    std::error_code reason;
    const int descriptor = CreateFileIn(Private, name, reason);
    if (descriptor < 0) {
        throw TFileError(CannotWriteFile, Target / PathFromUtf8(name), reason);
    }
    std::call_once(FileWritten, [&] {
        std::error_code ignored;
        FilePermissions =
            std::filesystem::status(Private.Reached / PathFromUtf8(name), ignored).permissions();
        AnyFileWritten = true;
    });
    return TFile(Target / PathFromUtf8(name), descriptor);
}

void TWholeFolder::Add(std::string_view name, std::string_view bytes) {
    Create(name).Write(bytes);
}

std::error_code TWholeFolder::TakeTargetsPlace(bool replaces, TPrivateFolderPlace& replaced) {
    std::error_code reason;
    if (!replaces) {
        std::filesystem::rename(Private.Name, Target, reason);
        if (!reason) {
            ForgetOnInterrupt(Private.Name);
        }
        return reason;
    }
    if (reason = ExchangeEntries(Private.Name, Target); !reason) {
        // The private folder's name now holds the earlier folder.
        ForgetOnInterrupt(Private.Name);
        replaced = OpenFolderToEmpty(Private.Name);
        RemoveFolderOnInterrupt(replaced);
        return {};
    }
    if (reason != std::errc::operation_not_supported) {
        return reason;
    }
    // The earlier folder goes aside first, and comes back if the new one cannot take its place.
    const std::filesystem::path aside = TemporaryNameBeside(Target, "");
    std::filesystem::rename(Target, aside, reason);
    if (reason) {
        return reason;
    }
    std::filesystem::rename(Private.Name, Target, reason);
    if (reason) {
        std::error_code ignored;
        std::filesystem::rename(aside, Target, ignored);
        return reason;
    }
    ForgetOnInterrupt(Private.Name);
    replaced = OpenFolderToEmpty(aside);
    RemoveFolderOnInterrupt(replaced);
    return {};
}

void TWholeFolder::Commit() {
    std::error_code reason;
    if (AnyFileWritten) {
        std::filesystem::permissions(Private.Reached, FolderPermissions(FilePermissions), reason);
    }
    if (!reason) {
        reason = FlushFolderFiles(Private.Reached);
    }
    if (reason) {
        throw TFileError(CannotWriteFile, Target, reason);
    }
    const std::filesystem::file_status earlier = std::filesystem::symlink_status(Target, reason);
    const bool replaces = std::filesystem::exists(earlier);
    if (replaces && !std::filesystem::is_directory(earlier)) {
        throw TFileError(CannotWriteFile, Target, std::make_error_code(std::errc::not_a_directory));
    }
    // Swapped out, an earlier folder that cannot be emptied would stay behind under a hidden name.
    if (replaces && !MayEmptyFolder(Target)) {
        throw TFileError(CannotWriteFile, Target,
                         std::make_error_code(std::errc::permission_denied));
    }
    TPrivateFolderPlace replaced;
    // Held back, an interrupt finds each folder at one name or the other, and what it removes is
    // the one not in place.
    WithInterruptsHeld([&] { reason = TakeTargetsPlace(replaces, replaced); });
    if (reason) {
        throw TFileError(CannotWriteFile, Target, reason);
    }
    Private.Name.clear();
    Release(Private);
    FlushFolderToDisk(FolderOf(Target));
    if (!replaced.Name.empty()) {
        RemoveWhole(replaced);
    }
}

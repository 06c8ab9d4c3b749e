// SPDX-License-Identifier: GPL-3.0-or-later

#include "WholeFolder.h"

#include "FileError.h"
#include "FileReasons.h"
#include "ParallelTasks.h"
#include "Platform.h"
#include "TemporaryFile.h"
#include "Utf8Path.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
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

// How many of the other entries a message names before "…".
constexpr std::size_t NamedEntries = 5;

// The names of the program's own files in the folder held open; anything else in it fails the
// run, named. The target is the name the messages give the folder.
std::vector<std::string> OwnFileNames(const TPrivateFolderPlace& folder,
                                      const std::filesystem::path& target, const TOwnFiles& own) {
    std::error_code reason;
    std::vector<TFolderEntry> entries = EntriesIn(folder, own.Start.size(), reason);
    if (reason) {
        throw TFileError(CannotWriteFile, target, reason);
    }
    std::vector<std::string> owned;
    std::vector<std::string> others;
    for (TFolderEntry& entry : entries) {
        const bool isOwn =
            entry.RegularFile && entry.Name.ends_with(own.Extension) && entry.Start == own.Start;
        (isOwn ? owned : others).push_back(std::move(entry.Name));
    }
    if (others.empty()) {
        return owned;
    }
    std::sort(others.begin(), others.end());
    std::string named;
    for (std::size_t i = 0; i < others.size() && i <= NamedEntries; ++i) {
        named += (i == 0 ? "" : ", ") + (i < NamedEntries ? others[i] : "…");
    }
    throw TFileError("Katalog", target,
                     "zawiera pliki, których program nie zapisał (" + named +
                         "): " + own.ToMoveThem,
                     FileProblemError(TFileProblem::ForeignFiles));
}

// The files to remove from a folder held open to be replaced: its own, and only when it holds
// nothing else and this process may remove them. Taken out of its place, a folder that cannot be
// emptied would stay behind under a hidden name.
std::vector<std::string> FilesToRemove(const TPrivateFolderPlace& folder,
                                       const std::filesystem::path& target, const TOwnFiles& own) {
    std::vector<std::string> files = OwnFileNames(folder, target, own);
    if (!MayEmptyFolder(folder.Name)) {
        throw TFileError(CannotWriteFile, target,
                         std::make_error_code(std::errc::permission_denied));
    }
    return files;
}

// Whether something came to the target's name where none stood a moment before, after a rename to
// it failed for that reason. "Exists", "not empty" and "is a folder" (Windows's "access denied" at
// a folder) say so themselves: looking again can miss it, as another run may have just moved it
// aside to replace it (where no two folders can swap names). Any other reason, only if something
// stands there now.
bool AnotherFolderCame(const std::filesystem::path& target, std::error_code reason) {
    if (reason == std::errc::file_exists || reason == std::errc::directory_not_empty ||
        reason == std::errc::is_a_directory) {
        return true;
    }
    std::error_code ignored;
    return std::filesystem::exists(EntryStatus(target, ignored));
}

// Opens the folder as OpenFolderToReplace does. On Windows another run may hold it for a moment,
// sharing no deletion while it checks and moves it: it is tried again for up to a second.
TPrivateFolderPlace OpenToReplace(const std::filesystem::path& folder, std::error_code& reason) {
    for (int attempt = 0;; ++attempt) {
        reason.clear();
        TPrivateFolderPlace held = OpenFolderToReplace(folder, reason);
        if (reason != FileProblemError(TFileProblem::InUse) || attempt == 100) {
            return held;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Folders that other runs put in place while this one replaces theirs. A round is lost only to
// another run that put its folder in place meanwhile, once: the bound is on runs at once into one
// folder, well above any that a user starts.
constexpr int ReplaceAttempts = 64;

} // namespace

void CheckReplaceable(const std::filesystem::path& target, const TOwnFiles& own) {
    std::error_code reason;
    TPrivateFolderPlace earlier = OpenToReplace(target, reason);
    if (reason) {
        throw TFileError(CannotWriteFile, target, reason);
    }
    if (earlier.Descriptor < 0) {
        return;
    }
    try {
        FilesToRemove(earlier, target, own);
    } catch (const TFileError&) {
        CloseFile(earlier.Descriptor);
        throw;
    }
    CloseFile(earlier.Descriptor);
}

TWholeFolder::TWholeFolder(const std::filesystem::path& target, TOwnFiles own, std::size_t jobs)
    : Target(target), Own(std::move(own)), Jobs(jobs) {
    CheckReplaceable(Target, Own);
    std::error_code reason;
    Private = CreatePrivateFolder(FolderOf(target), reason);
    if (Private.Name.empty()) {
        throw TFileError(CannotWriteFile, Target, reason);
    }
}

TWholeFolder::~TWholeFolder() {
    if (!Private.Name.empty()) {
        RemoveWhole(Private, EntryNamesIn(Private));
    }
    Release(Private);
    if (!Replaced.Folder.Name.empty()) {
        RemoveWhole(Replaced.Folder, Replaced.Files);
    }
}

void TWholeFolder::Release(TPrivateFolderPlace& folder) {
    if (folder.Descriptor >= 0) {
        CloseFile(folder.Descriptor);
        folder.Descriptor = -1;
    }
}

std::error_code TWholeFolder::RemoveWhole(TPrivateFolderPlace& folder,
                                          const std::vector<std::string>& files) const {
    // Removing a file frees its blocks, which can wait on the disk (a discard): many at once.
    RunParallel(files.size(), Jobs, [&](std::size_t i) { RemoveFileIn(folder, files[i]); });
    const std::filesystem::path name = folder.Name;
    const std::error_code reason = RemoveHeldFolder(folder);
    ForgetOnInterrupt(name);
    return reason;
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

bool TWholeFolder::PutInPlaceBeside(TPrivateFolderPlace& earlier,
                                    const std::vector<std::string>& files) {
    const std::filesystem::path place = earlier.Name;
    if (const std::error_code reason = MoveHeldFolder(earlier, TemporaryNameBeside(Target, ""))) {
        throw TFileError(CannotWriteFile, Target, reason);
    }
    std::error_code reason;
    reason = MoveEntry(Private.Name, Target);
    if (!reason) {
        return true;
    }
    if (!MoveHeldFolder(earlier, place)) {
        throw TFileError(CannotWriteFile, Target, reason);
    }
    // Another run's folder took the name first: the earlier one, replaced by it, goes now.
    RemoveWhole(earlier, files);
    if (!AnotherFolderCame(Target, reason)) {
        throw TFileError(CannotWriteFile, Target, reason);
    }
    return false;
}

TWholeFolder::TReplaced TWholeFolder::TakeTargetsPlace() {
    for (int attempt = 1;; ++attempt) {
        const bool lastAttempt = attempt == ReplaceAttempts;
        std::error_code reason;
        TReplaced replaced{OpenToReplace(Target, reason), {}};
        if (reason) {
            throw TFileError(CannotWriteFile, Target, reason);
        }
        if (replaced.Folder.Descriptor < 0) {
            reason = MoveEntry(Private.Name, Target);
            if (!reason) {
                ForgetOnInterrupt(Private.Name);
                return {};
            }
            if (!AnotherFolderCame(Target, reason) || lastAttempt) {
                throw TFileError(CannotWriteFile, Target, reason);
            }
            continue;
        }
        try {
            replaced.Files = FilesToRemove(replaced.Folder, Target, Own);
            reason = ExchangeEntries(Private.Name, Target);
            if (reason == std::errc::operation_not_supported) {
                if (!PutInPlaceBeside(replaced.Folder, replaced.Files)) {
                    continue;
                }
                ForgetOnInterrupt(Private.Name);
                RemoveFolderOnInterrupt(replaced.Folder);
                return replaced;
            }
        } catch (const TFileError&) {
            Release(replaced.Folder);
            throw;
        }
        if (reason == std::errc::no_such_file_or_directory && !lastAttempt) {
            Release(replaced.Folder);
            continue;
        }
        if (reason) {
            Release(replaced.Folder);
            throw TFileError(CannotWriteFile, Target, reason);
        }
        // The private folder's name now holds what stood at the target's: the folder checked,
        // unless another user or run put another there meanwhile, which is checked in its turn.
        if (!HoldsFolderAt(replaced.Folder, Private.Name)) {
            Release(replaced.Folder);
            try {
                replaced.Folder = OpenToReplace(Private.Name, reason);
                if (reason || replaced.Folder.Descriptor < 0) {
                    throw TFileError(CannotWriteFile, Target,
                                     reason ? reason
                                            : std::make_error_code(std::errc::not_a_directory));
                }
                replaced.Files = FilesToRemove(replaced.Folder, Target, Own);
            } catch (const TFileError&) {
                Release(replaced.Folder);
                // Nothing of it is removed: it goes back, and the new folder to its private
                // name, which an interrupt or the destructor removes.
                ExchangeEntries(Private.Name, Target);
                throw;
            }
        }
        ForgetOnInterrupt(Private.Name);
        replaced.Folder.Name = Private.Name;
        replaced.Folder.Reached = Private.Name;
        RemoveFolderOnInterrupt(replaced.Folder);
        return replaced;
    }
}

void TWholeFolder::Commit() {
    Finish();
    PutInPlace();
    RemoveReplaced();
}

void TWholeFolder::Finish() {
    std::error_code reason;
    if (AnyFileWritten) {
        reason = SetFolderRights(Private.Reached, FolderPermissions(FilePermissions));
    }
    if (!reason) {
        reason = FlushFolderFiles(Private.Reached);
    }
    if (reason) {
        throw TFileError(CannotWriteFile, Target, reason);
    }
}

void TWholeFolder::PutInPlace() {
    // Held back, an interrupt finds each folder at one name or the other, and what it removes is
    // the one not in place.
    WithInterruptsHeld([&] { Replaced = TakeTargetsPlace(); });
    Private.Name.clear();
    Release(Private);
    FlushFolderToDisk(FolderOf(Target));
}

void TWholeFolder::RemoveReplaced() {
    if (Replaced.Folder.Name.empty()) {
        return;
    }
    const std::filesystem::path left = Replaced.Folder.Name;
    const std::error_code stays = RemoveWhole(Replaced.Folder, Replaced.Files);
    Replaced = {};
    if (stays) {
        throw TFileError("Nie można usunąć katalogu", left, stays);
    }
}

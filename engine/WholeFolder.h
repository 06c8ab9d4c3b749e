// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Platform.h"

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string_view>

// A folder of files written whole or not at all: the files go into a private temporary folder
// beside the target, flushed to the disk once, then put in the target's place in one step, an
// earlier folder of that name removed after. Until then, and if anything fails, an earlier folder
// stays as it was; an interrupt removes the folder that is not in place with its files. Failures
// throw TFileError naming the target or its file.
// Throws TFileError when what stands at the target's name keeps a folder from taking its place:
// something else than a folder, or a folder this process may not empty.
void RefuseUnreplaceableFolder(const std::filesystem::path& target);

class TWholeFolder {
public:
    // A folder's files are removed on up to jobs threads.
    explicit TWholeFolder(const std::filesystem::path& target, std::size_t jobs = 1);
    TWholeFolder(const TWholeFolder&) = delete;
    TWholeFolder& operator=(const TWholeFolder&) = delete;
    // Removes what was written, unless it was put in place.
    ~TWholeFolder();

    // Writes a new file of the folder (a plain name, UTF-8); safe from several threads at once.
    void Add(std::string_view name, std::string_view bytes);
    // Finish, PutInPlace and RemoveReplaced, one after another.
    void Commit();
    // Gives the folder its rights and puts its files on the disk: ready to be put in place.
    void Finish();
    // Puts the finished folder in the target's place; an earlier folder there then stands
    // under another name until RemoveReplaced (or the object, or an interrupt, removes it). A
    // target that RefuseUnreplaceableFolder refuses is never replaced.
    void PutInPlace();
    // Removes the earlier folder that PutInPlace replaced, with its files.
    void RemoveReplaced();

private:
    // Lets the folder's descriptor go.
    static void Release(TPrivateFolderPlace& folder);
    // Removes the folder with what it holds, as far as it can, and lets it go; nothing else can be
    // done about it.
    void RemoveWhole(TPrivateFolderPlace& folder) const;
    // Puts the private folder in the target's place, where there may be an earlier folder; that
    // one then stands in replaced, under another name, and an interrupt removes it. Called with
    // interrupts held back.
    std::error_code TakeTargetsPlace(bool replaces, TPrivateFolderPlace& replaced);

    std::filesystem::path Target;
    std::size_t Jobs;
    // The earlier folder once the new one has taken its place.
    TPrivateFolderPlace Replaced;
    // The private folder beside the target, its files written through the folder held open, which
    // stays that folder if another user renames it.
    TPrivateFolderPlace Private;
    // The rights of the first file written, which the folder's follow.
    std::once_flag FileWritten;
    bool AnyFileWritten = false;
    std::filesystem::perms FilePermissions = std::filesystem::perms::none;
};

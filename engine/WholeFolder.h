// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Platform.h"

#include <filesystem>
#include <mutex>
#include <string_view>

// A folder of files written whole or not at all: the files go into a private temporary folder
// beside the target, flushed to the disk once, then put in the target's place in one step, an
// earlier folder of that name removed after. Until then, and if anything fails, an earlier folder
// stays as it was. Failures throw TFileError naming the target or its file.
class TWholeFolder {
public:
    explicit TWholeFolder(const std::filesystem::path& target);
    TWholeFolder(const TWholeFolder&) = delete;
    TWholeFolder& operator=(const TWholeFolder&) = delete;
    // Removes what was written, unless it was put in place.
    ~TWholeFolder();

    // Writes a new file of the folder (a plain name, UTF-8); safe from several threads at once.
    void Add(std::string_view name, std::string_view bytes);
    // Puts the folder in the target's place. A target that is something else than a folder is
    // never replaced.
    void Commit();

private:
    // Lets the private folder's descriptor go.
    void Release();

    std::filesystem::path Target;
    // The private folder beside the target, its files written through the folder held open, which
    // stays that folder if another user renames it.
    TPrivateFolderPlace Private;
    // The rights of the first file written, which the folder's follow.
    std::once_flag FileWritten;
    bool AnyFileWritten = false;
    std::filesystem::perms FilePermissions = std::filesystem::perms::none;
};

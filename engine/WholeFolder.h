// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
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

    // Writes a file of the folder (a plain name, UTF-8).
    void Add(std::string_view name, std::string_view bytes);
    // Puts the folder in the target's place. A target that is something else than a folder is
    // never replaced.
    void Commit();

private:
    // Lets the private folder's descriptor go.
    void Release();

    std::filesystem::path Target;
    // The private folder's name beside the target, and the name its files are written through,
    // which stays that folder if another user renames it (see TPrivateFolderPlace).
    std::filesystem::path Temporary;
    std::filesystem::path Reached;
    int Descriptor = -1;
    bool FileWritten = false;
    std::filesystem::perms FilePermissions = std::filesystem::perms::none;
};

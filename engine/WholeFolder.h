// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Platform.h"

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <utility>

// A folder of files written whole or not at all: the files go into a private temporary folder
// beside the target, flushed to the disk once, then put in the target's place in one step, an
// earlier folder of that name removed after. Until then, and if anything fails, an earlier folder
// stays as it was; an interrupt removes the folder that is not in place with its files. Failures
// throw TFileError naming the target or its file.
class TWholeFolder {
public:
    // A folder's files are removed on up to jobs threads.
    explicit TWholeFolder(const std::filesystem::path& target, std::size_t jobs = 1);
    TWholeFolder(const TWholeFolder&) = delete;
    TWholeFolder& operator=(const TWholeFolder&) = delete;
    // Removes what was written, unless it was put in place.
    ~TWholeFolder();

    // A new file of the folder, written piece by piece; closed when it goes out of scope.
    class TFile {
    public:
        ~TFile();
        TFile(const TFile&) = delete;
        TFile& operator=(const TFile&) = delete;
        // Writes the bytes after those written before.
        void Write(std::string_view bytes);

    private:
        friend class TWholeFolder;
        TFile(std::filesystem::path path, int descriptor)
            : Path(std::move(path)), Descriptor(descriptor) {}

        std::filesystem::path Path; // the target's file, for the messages
        int Descriptor;
    };

    // Creates a new file of the folder (a plain name, UTF-8); safe from several threads at once.
    TFile Create(std::string_view name);
    // Writes a new file of the folder holding the bytes, as Create.
    void Add(std::string_view name, std::string_view bytes);
    // Puts the folder in the target's place. A target that is something else than a folder is
    // never replaced.
    void Commit();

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
    // The private folder beside the target, its files written through the folder held open, which
    // stays that folder if another user renames it.
    TPrivateFolderPlace Private;
    // The rights of the first file written, which the folder's follow.
    std::once_flag FileWritten;
    bool AnyFileWritten = false;
    std::filesystem::perms FilePermissions = std::filesystem::perms::none;
};

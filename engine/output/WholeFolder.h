// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Platform.h"

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The files of a folder that the program wrote, as it recognises them, and what the user is told
// to do with any others.
struct TOwnFiles {
    std::string Extension;  // ".txt"
    std::string Start;      // the bytes each file starts with
    std::string ToMoveThem; // "przenieś je, aby zapisać nowe raporty"
};

// Throws TFileError when the folder at the target's name cannot be replaced: a link or anything
// but a folder, another user's folder, one this process may not empty, or one that holds anything
// but the program's own files (the error names them: "Katalog X zawiera pliki, których program
// nie zapisał (a, b): przenieś je, …"). Nothing at the name is replaced as a matter of course.
void CheckReplaceable(const std::filesystem::path& target, const TOwnFiles& own);

// A folder of files written whole or not at all: the files go into a private temporary folder
// beside the target, flushed to the disk once, then put in the target's place in one step, an
// earlier folder of that name emptied of the program's own files and removed after. Until then,
// and if anything fails, an earlier folder stays as it was; an interrupt removes the folder that
// is not in place with its files. Failures throw TFileError naming the target or its file.
class TWholeFolder {
public:
    // Checks first that the target can be replaced (CheckReplaceable). A folder's files are
    // removed on up to jobs threads.
    TWholeFolder(const std::filesystem::path& target, TOwnFiles own, std::size_t jobs = 1);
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
    // Finish, PutInPlace and RemoveReplaced, one after another.
    void Commit();
    // Gives the folder its rights and puts its files on the disk: ready to be put in place.
    void Finish();
    // Puts the finished folder in the target's place. What it replaces, an earlier folder or one
    // that another run put there meanwhile, is held open and checked as CheckReplaceable checks
    // it, and then stands under another name until RemoveReplaced (or the object, or an
    // interrupt, removes it); anything else is left as it was and the folder is not put in place.
    void PutInPlace();
    // Removes the program's own files from the earlier folder that PutInPlace replaced, through
    // the folder held, then the folder.
    void RemoveReplaced();

private:
    // A folder taken out of the target's place, held open, and the program's own files in it.
    struct TReplaced {
        TPrivateFolderPlace Folder;
        std::vector<std::string> Files;
    };

    // Lets the folder's descriptor go.
    static void Release(TPrivateFolderPlace& folder);
    // Removes the files of those names from the folder, then the folder, and lets it go; the
    // reason when the folder stays.
    std::error_code RemoveWhole(TPrivateFolderPlace& folder,
                                const std::vector<std::string>& files) const;
    // Puts the private folder in the target's place; what stood there is then held in replaced,
    // under another name, and an interrupt removes it. Called with interrupts held back.
    TReplaced TakeTargetsPlace();
    // Where no two folders can swap names: the earlier folder goes aside first, and comes back if
    // the new one cannot take its place. False when another folder came to the target's name
    // meanwhile, to be replaced in turn.
    bool PutInPlaceBeside(TPrivateFolderPlace& earlier, const std::vector<std::string>& files);

    std::filesystem::path Target;
    TOwnFiles Own;
    std::size_t Jobs;
    // The earlier folder once the new one has taken its place.
    TReplaced Replaced;
    // The private folder beside the target, its files written through the folder held open, which
    // stays that folder if another user renames it.
    TPrivateFolderPlace Private;
    // The rights of the first file written, which the folder's follow.
    std::once_flag FileWritten;
    bool AnyFileWritten = false;
    std::filesystem::perms FilePermissions = std::filesystem::perms::none;
};

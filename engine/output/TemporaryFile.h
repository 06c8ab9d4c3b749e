// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FileError.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

// The folder in which the target's name stands: "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& target);

// A new name beside the target, ".zestawnik-<16 random hex digits><extension>": named so that no
// run reads it as a log and listings hide it.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target,
                                          std::string_view extension);

// Whether the file name is one TemporaryNameBeside gives with the extension.
bool IsTemporaryName(std::string_view name, std::string_view extension);

// Random names clash only with leftovers or another run's file; after this many clashes in a row
// something else is wrong with the folder.
inline constexpr int TemporaryNameAttempts = 100;

// Calls take(name, reason) with new temporary names beside the target until it takes one, and
// returns that name. A failure other than a name already taken throws TFileError naming the
// operation and the target.
template <class Take>
std::filesystem::path TakeTemporaryName(const std::filesystem::path& target,
                                        std::string_view extension, std::string_view operation,
                                        Take&& take) {
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path temporary = TemporaryNameBeside(target, extension);
        std::error_code reason;
        if (take(temporary, reason)) {
            return temporary;
        }
        if (reason != std::errc::file_exists || attempt == TemporaryNameAttempts) {
            throw TFileError(operation, target, reason);
        }
    }
}

// Whether the file name is one CreatePrivateFolder gives.
bool IsPrivateFolderName(std::string_view name);

// Calls onLeft with each entry of the folder whose name isOurs accepts and that nothing has changed
// for an hour: a run writes its files in moments, so a run that was killed left it, and nothing
// else would ever remove it.
void ForEachLeftEntry(const std::filesystem::path& folder,
                      const std::function<bool(std::string_view)>& isOurs,
                      const std::function<void(const std::filesystem::path&)>& onLeft);

// Throws TFileError naming the target when the entry at its name could not be replaced by a file
// renamed there from beside it (see FileReplacementProblem).
void RefuseUnreplaceableFile(const std::filesystem::path& target);

// Puts the finished temporary file, its bytes already on the disk, in the target's place (never
// where PutInPlace refuses to) and then the folder's new entry on the disk, so that the earlier
// file is never lost in a power cut. Calls renamed once the temporary name is gone. The reason
// when a step fails.
std::error_code PutFinishedFileInPlace(const std::filesystem::path& temporary,
                                       const std::filesystem::path& target,
                                       const std::function<void()>& renamed);

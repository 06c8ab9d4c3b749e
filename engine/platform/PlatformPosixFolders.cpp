// SPDX-License-Identifier: GPL-3.0-or-later

// Folders on POSIX systems: their visible entries, what a file name may hold, and a whole folder
// flushed, swapped for another, held open to be replaced and emptied.

#include "Platform.h"

#include "FileReasons.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Whether the entry is of the kind, or a link that leads to one.
bool LeadsTo(DIR* listing, const dirent& entry, TEntryKind kind) {
    switch (entry.d_type) {
    case DT_REG:
        return kind == TEntryKind::RegularFile;
    case DT_DIR:
        return kind == TEntryKind::Folder;
    case DT_LNK:
    case DT_UNKNOWN: {
        // A link is followed; a file system that gives no types asks for a look at every entry.
        struct stat status {};
        if (fstatat(dirfd(listing), entry.d_name, &status, 0) != 0) {
            return false;
        }
        return kind == TEntryKind::RegularFile ? S_ISREG(status.st_mode) : S_ISDIR(status.st_mode);
    }
    default:
        return false;
    }
}

} // namespace

std::error_code ForEachVisibleEntry(const std::filesystem::path& folder, TEntryKind kind,
                                    const std::function<void(std::string_view)>& onName) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), &closedir);
    if (listing == nullptr) {
        return LastSystemError();
    }
    for (;;) {
        // readdir tells its end from its failure by errno alone.
        errno = 0;
        const dirent* entry = readdir(listing.get());
        if (entry == nullptr) {
            return errno == 0 ? std::error_code() : LastSystemError();
        }
        // A dot name is hidden; "." and ".." are dot names too.
        const std::string_view name = entry->d_name;
        if (!name.starts_with('.') && LeadsTo(listing.get(), *entry, kind)) {
            onName(name);
        }
    }
}

bool CannotStandInFileName(char c) {
    return c == '/' || c == '\\' || c == ':';
}

TFileNameRules FileNameRulesIn(const std::filesystem::path& folder) {
    const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
    return {longest > 0 ? static_cast<std::size_t>(longest) : std::size_t{NAME_MAX}, false, false};
}

bool IsForbiddenEntryName(std::string_view) {
    return false;
}

bool NamesADevice(const std::filesystem::path&) {
    return false;
}

std::error_code FlushFolderFiles(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return LastSystemError();
    }
#ifdef __linux__
    const bool flushed = syncfs(descriptor) == 0;
#else
    const bool flushed = fsync(descriptor) == 0;
    sync();
#endif
    const std::error_code reason = flushed ? std::error_code() : LastSystemError();
    close(descriptor);
    return reason;
}

std::filesystem::file_status EntryStatus(const std::filesystem::path& path,
                                         std::error_code& reason) {
    return std::filesystem::symlink_status(path, reason);
}

std::error_code MoveEntry(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code reason;
    std::filesystem::rename(from, to, reason);
    return reason;
}

std::error_code SetFolderRights(const std::filesystem::path& folder,
                                std::filesystem::perms rights) {
    std::error_code reason;
    std::filesystem::permissions(folder, rights, reason);
    return reason;
}

void RemoveFolderTree(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::error_code ExchangeEntries(const std::filesystem::path& a, const std::filesystem::path& b) {
#ifdef RENAME_EXCHANGE
    if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) {
        return {};
    }
    // A file system without the exchange (some network and older ones) says EINVAL.
    if (errno != EINVAL && errno != ENOSYS) {
        return LastSystemError();
    }
#endif
    return std::make_error_code(std::errc::operation_not_supported);
}

TPrivateFolderPlace OpenFolderToEmpty(const std::filesystem::path& folder) {
    return {folder, folder, open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
}

std::vector<std::string> EntryNamesIn(const TPrivateFolderPlace& folder) {
    // A listing of its own, from the start of the folder.
    const int listed = folder.Descriptor >= 0
                           ? openat(folder.Descriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                           : open(folder.Name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = listed < 0 ? nullptr : fdopendir(listed);
    if (listing == nullptr) {
        if (listed >= 0) {
            close(listed);
        }
        return {};
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> closed(listing, &closedir);
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    return names;
}

void RemoveFileIn(const TPrivateFolderPlace& folder, std::string_view name) {
    if (folder.Descriptor >= 0) {
        unlinkat(folder.Descriptor, std::string(name).c_str(), 0);
    } else {
        unlink((folder.Name / name).c_str());
    }
}

TPrivateFolderPlace OpenFolderToReplace(const std::filesystem::path& folder,
                                        std::error_code& reason) {
    TPrivateFolderPlace held{folder, folder,
                             open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    if (held.Descriptor < 0) {
        // A link at the name is no folder to replace, whatever it leads to.
        if (errno == ELOOP || errno == ENOTDIR) {
            reason = std::make_error_code(std::errc::not_a_directory);
        } else if (errno != ENOENT) {
            reason = LastSystemError();
        }
        return held;
    }
    struct stat status {};
    if (fstat(held.Descriptor, &status) != 0) {
        reason = LastSystemError();
    } else if (status.st_uid != geteuid()) {
        reason = FileProblemError(TFileProblem::OthersFolder);
    }
    if (reason) {
        close(held.Descriptor);
        held.Descriptor = -1;
    }
    return held;
}

namespace {

// The entry's first count bytes when it is a regular file, read through the folder; a link, or
// anything but a regular file, is not opened. None when the entry is gone since it was listed (a
// folder that another run empties).
std::optional<TFolderEntry> EntryOf(int folder, std::string_view name, std::size_t count) {
    TFolderEntry entry{std::string(name), false, {}};
    struct stat status {};
    if (fstatat(folder, entry.Name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? std::nullopt : std::optional(entry);
    }
    if (!S_ISREG(status.st_mode)) {
        return entry;
    }
    // O_NONBLOCK: a pipe put at the name meanwhile does not hold the run.
    const int file =
        openat(folder, entry.Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return errno == ENOENT ? std::nullopt : std::optional(entry);
    }
    entry.RegularFile = fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    entry.Start.resize(count);
    std::size_t read = 0;
    while (entry.RegularFile && read < count) {
        const ssize_t got = ::read(file, entry.Start.data() + read, count - read);
        if (got <= 0 && !(got < 0 && errno == EINTR)) {
            break;
        }
        read += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    }
    entry.Start.resize(read);
    close(file);
    return entry;
}

} // namespace

std::vector<TFolderEntry> EntriesIn(const TPrivateFolderPlace& folder, std::size_t count,
                                    std::error_code& reason) {
    const int listed = openat(folder.Descriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = listed < 0 ? nullptr : fdopendir(listed);
    if (listing == nullptr) {
        reason = LastSystemError();
        if (listed >= 0) {
            close(listed);
        }
        return {};
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> closed(listing, &closedir);
    std::vector<TFolderEntry> entries;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(listing);
        if (entry == nullptr) {
            if (errno != 0) {
                reason = LastSystemError();
            }
            return entries;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        if (std::optional<TFolderEntry> found = EntryOf(folder.Descriptor, name, count)) {
            entries.push_back(std::move(*found));
        }
    }
}

bool HoldsFolderAt(const TPrivateFolderPlace& folder, const std::filesystem::path& name) {
    struct stat held {};
    struct stat named {};
    return folder.Descriptor >= 0 && fstat(folder.Descriptor, &held) == 0 &&
           lstat(name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

std::error_code MoveHeldFolder(TPrivateFolderPlace& folder, const std::filesystem::path& to) {
    if (rename(folder.Name.c_str(), to.c_str()) != 0) {
        return LastSystemError();
    }
    // Another user who may write to the parent can have put something else at the name.
    if (!HoldsFolderAt(folder, to)) {
        rename(to.c_str(), folder.Name.c_str());
        return std::make_error_code(std::errc::not_a_directory);
    }
    folder.Name = to;
    folder.Reached = to;
    return {};
}

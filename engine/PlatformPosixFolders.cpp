// SPDX-License-Identifier: GPL-3.0-or-later

// Folders on POSIX systems: their visible entries, what a file name may hold, and a whole folder
// flushed, swapped for another and emptied.

#include "Platform.h"

#include "FileReasons.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <string>
#include <string_view>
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

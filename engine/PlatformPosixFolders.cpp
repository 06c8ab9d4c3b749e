// SPDX-License-Identifier: GPL-3.0-or-later

// Folders on POSIX systems: their visible entries, and what a file name may hold.

#include "Platform.h"

#include "FileReasons.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string_view>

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

bool NamesADevice(const std::filesystem::path&) {
    return false;
}

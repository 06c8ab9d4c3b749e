// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntryTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <system_error>

// Sets both the access and the modification time back by the given age, on the link itself if the
// entry is one, and throws with errno's reason on failure.
void MakeOlder(const std::filesystem::path& entry, std::chrono::hours age) {
    const std::time_t then = std::time(nullptr) - std::chrono::seconds(age).count();
    const timespec times[2] = {{then, 0}, {then, 0}};
    if (utimensat(AT_FDCWD, entry.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        throw std::system_error(errno, std::generic_category(), "utimensat " + entry.string());
    }
}

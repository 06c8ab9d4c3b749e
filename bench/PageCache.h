// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

// Asks the system to drop every file under the folder from its page cache, so that the next read
// of them comes from the disk: posix_fadvise(POSIX_FADV_DONTNEED) on Linux, after the data have
// been written out (only clean pages can be dropped). The folders' own entries and inodes stay
// cached. False where the system offers no such call.
bool DropFromPageCache(const std::filesystem::path& folder);

// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

bool DropFromPageCache(const std::filesystem::path& folder) {
#ifdef POSIX_FADV_DONTNEED
    // Pages not yet written out would stay; sync() writes them once, later calls find none.
    sync();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const int file = open(entry.path().c_str(), O_RDONLY);
        if (file < 0) {
            throw std::runtime_error("cannot open " + entry.path().string());
        }
        const int failure = posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
        close(file);
        if (failure != 0) {
            return false;
        }
    }
    return true;
#else
    (void)folder;
    return false;
#endif
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fifos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// Makes a pipe only its owner can use, returning errno's reason on failure, and frees a waiting
// reader by opening the pipe for writing and closing it again.
std::error_code MakeFifo(const std::filesystem::path& path) {
    if (mkfifo(path.c_str(), 0600) != 0) {
        return {errno, std::generic_category()};
    }
    return {};
}

bool WakeFifoReader(const std::filesystem::path& path) {
    // Without a reader this fails at once.
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer < 0) {
        return false;
    }
    close(writer);
    return true;
}

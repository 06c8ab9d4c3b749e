// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into zestawnik-cli by the tests that stop a run while it writes its list. Steered by
// the environment:
//   ZESTAWNIK_TEST_NO_TMPFILE   an unnamed file (O_TMPFILE) is refused, as a FAT stick refuses it;
//   ZESTAWNIK_TEST_NO_PROC      a link made through /proc fails as where /proc is not mounted;
//   ZESTAWNIK_TEST_HOLD_FSYNC   the flush of a regular file creates this file, to tell the test,
//                               and then waits for a signal that never lets it go on;
//   ZESTAWNIK_TEST_FSYNC_LOG    every flush adds "file" or "folder" to this file.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

using TOpen = int (*)(const char*, int, ...);

int RealOpen(const char* path, int flags, mode_t mode) {
    static const auto real = reinterpret_cast<TOpen>(dlsym(RTLD_NEXT, "open"));
    return real(path, flags, mode);
}

void Append(const char* file, const char* text, std::size_t size) {
    const int descriptor = RealOpen(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (descriptor >= 0) {
        (void)!write(descriptor, text, size);
        close(descriptor);
    }
}

} // namespace

extern "C" int open(const char* path, int flags, ...) {
    const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
    if (unnamed && std::getenv("ZESTAWNIK_TEST_NO_TMPFILE") != nullptr) {
        errno = EOPNOTSUPP;
        return -1;
    }
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || unnamed) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    return RealOpen(path, flags, mode);
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (std::getenv("ZESTAWNIK_TEST_NO_PROC") != nullptr && std::strncmp(from, "/proc/", 6) == 0) {
        errno = ENOENT;
        return -1;
    }
    static const auto real = reinterpret_cast<int (*)(int, const char*, int, const char*, int)>(
        dlsym(RTLD_NEXT, "linkat"));
    return real(fromFolder, from, toFolder, to, flags);
}

extern "C" int fsync(int descriptor) {
    struct stat status {};
    const bool regular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    if (const char* log = std::getenv("ZESTAWNIK_TEST_FSYNC_LOG")) {
        if (regular) {
            Append(log, "file\n", 5);
        } else {
            Append(log, "folder\n", 7);
        }
    }
    const char* hold = std::getenv("ZESTAWNIK_TEST_HOLD_FSYNC");
    if (hold != nullptr && regular) {
        Append(hold, "", 0);
        for (;;) {
            pause();
        }
    }
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(descriptor);
}

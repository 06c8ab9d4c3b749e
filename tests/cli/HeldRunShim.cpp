// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into zestawnik-cli by the tests that stop a run while it writes its list. Steered by
// the environment:
//   ZESTAWNIK_TEST_NO_TMPFILE   an unnamed file (O_TMPFILE) is refused, as a FAT stick refuses it;
//   ZESTAWNIK_TEST_NO_PROC      a link made through /proc fails as where /proc is not mounted;
//   ZESTAWNIK_TEST_HOLD_FSYNC   the flush of a regular file creates this file, to tell the test,
//                               and then waits for a signal that never lets it go on;
//   ZESTAWNIK_TEST_HOLD_CALL    holds, instead, in the first call of this name, or the Nth as
//                               "name#N": openat making a file in a folder held open (a report's
//                               file made, not yet written), syncfs (the reports flushed), fsync
//                               of a regular file (an output flushed), unlinkat through a folder
//                               held open (the earlier reports removed); the calls after it, the
//                               signal handler's among them, go on. In rename it tells the test,
//                               waits until an interrupt is pending (held back by the run, or it
//                               would have ended it) and then renames;
//   ZESTAWNIK_TEST_FSYNC_LOG    every flush adds "file" or "folder" to this file.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

// Tells the test and waits for the signal: the run is then stopped in the call.
[[noreturn]] void Hold(const char* sign) {
    Append(sign, "", 0);
    for (;;) {
        pause();
    }
}

// Whether this call of that name is the one to hold in: the first of the name, or the Nth as
// "name#N". Only the one chosen counts its calls.
bool HoldsIn(const char* call) {
    static std::atomic<int> calls = 0;
    const char* chosen = std::getenv("ZESTAWNIK_TEST_HOLD_CALL");
    if (chosen == nullptr || std::getenv("ZESTAWNIK_TEST_HOLD_FSYNC") == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(call);
    if (std::strncmp(chosen, call, length) != 0 ||
        (chosen[length] != '\0' && chosen[length] != '#')) {
        return false;
    }
    const int wanted = chosen[length] == '#' ? std::atoi(chosen + length + 1) : 1;
    return ++calls == wanted;
}

// Waits, up to a limit, until one of the interrupts is pending: delivered at once, it would end
// the program here instead.
void WaitForAPendingInterrupt() {
    for (int tries = 0; tries < 20000; ++tries) {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1 ||
            sigismember(&pending, SIGHUP) == 1) {
            return;
        }
        usleep(1000);
    }
}

template <class Function> Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Looked up as the library is loaded: the signal handler's calls reach them too, and dlsym has no
// place in a signal handler.
const auto RealOpenat = Real<int (*)(int, const char*, int, ...)>("openat");
const auto RealSyncfs = Real<int (*)(int)>("syncfs");
const auto RealUnlinkat = Real<int (*)(int, const char*, int)>("unlinkat");
const auto RealRename = Real<int (*)(const char*, const char*)>("rename");

} // namespace

extern "C" int openat(int folder, const char* name, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    const int descriptor = RealOpenat(folder, name, flags, mode);
    if (folder >= 0 && (flags & O_CREAT) != 0 && HoldsIn("openat")) {
        Hold(std::getenv("ZESTAWNIK_TEST_HOLD_FSYNC"));
    }
    return descriptor;
}

extern "C" int syncfs(int descriptor) {
    if (HoldsIn("syncfs")) {
        Hold(std::getenv("ZESTAWNIK_TEST_HOLD_FSYNC"));
    }
    return RealSyncfs(descriptor);
}

extern "C" int unlinkat(int folder, const char* name, int flags) {
    if (folder >= 0 && HoldsIn("unlinkat")) {
        Hold(std::getenv("ZESTAWNIK_TEST_HOLD_FSYNC"));
    }
    return RealUnlinkat(folder, name, flags);
}

extern "C" int rename(const char* from, const char* to) {
    if (HoldsIn("rename")) {
        Append(std::getenv("ZESTAWNIK_TEST_HOLD_FSYNC"), "", 0);
        WaitForAPendingInterrupt();
    }
    return RealRename(from, to);
}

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
    if (hold != nullptr && regular &&
        (std::getenv("ZESTAWNIK_TEST_HOLD_CALL") == nullptr || HoldsIn("fsync"))) {
        Hold(hold);
    }
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(descriptor);
}

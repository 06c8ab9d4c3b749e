// SPDX-License-Identifier: GPL-3.0-or-later

// Signals on POSIX systems: the names an interrupt removes (and the files it empties a folder of),
// and the signals a write would raise.

#include "Platform.h"

#include "Console.h"
#include "PlatformShared.h"

#include "FileReasons.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>

namespace {

constexpr std::array<int, 4> InterruptSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A name an interrupt removes, copied where the signal handler can read it without allocating.
struct TRemoval {
    std::array<char, PATH_MAX> Name{};
    bool Folder = false;
    // A folder's own descriptor, kept open while it is armed, through which its files go first.
    int Descriptor = -1;
    volatile std::sig_atomic_t Armed = 0;
};

// Every output of a run stands ready at once before the first is put in place: the list's and
// the check table's temporary files, the workbook's private folder and the workbook in it, the
// reports' private folder (then the earlier reports it replaced), and room to spare.
std::array<TRemoval, 8> Removals{};
std::array<struct sigaction, InterruptSignals.size()> PreviousActions{};
std::array<bool, InterruptSignals.size()> HandlerInstalled{};
// Set first thing by an interrupt, so that no thread makes another file it would leave behind.
std::atomic<bool> Interrupted = false;
static_assert(std::atomic<bool>::is_always_lock_free);

// Removes the files of the open folder (and its empty sub-folders) with async-signal-safe calls
// only: a listing of its own, so that no other reader's place in the folder moves.
void EmptyFolder(int folder) {
#ifdef SYS_getdents64
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return;
    }
    alignas(dirent64) std::array<char, 4096> entries;
    for (long count;
         (count = syscall(SYS_getdents64, listing, entries.data(), entries.size())) > 0;) {
        for (long at = 0; at < count;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries.data() + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            const bool dots =
                name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
            if (!dots) {
                unlinkat(folder, name, entry->d_type == DT_DIR ? AT_REMOVEDIR : 0);
            }
        }
    }
    close(listing);
#else
    (void)folder;
#endif
}

// A folder goes once its files are gone; a file another thread was making as the interrupt came
// may appear meanwhile, so the folder is emptied again, a bounded number of times.
void RemoveFolder(const TRemoval& removal) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (removal.Descriptor >= 0) {
            EmptyFolder(removal.Descriptor);
        }
        if (rmdir(removal.Name.data()) == 0 || removal.Descriptor < 0 ||
            (errno != ENOTEMPTY && errno != EEXIST)) {
            return;
        }
    }
}

extern "C" void RemoveAndEnd(int signal) {
    // The interrupted code finds errno as it left it, as a handler should leave it.
    const int interruptedErrno = errno;
    Interrupted.store(true);
    // Files first: a folder goes only once it is empty.
    for (const bool folders : {false, true}) {
        for (const TRemoval& removal : Removals) {
            if (removal.Armed != 0 && removal.Folder == folders) {
                if (folders) {
                    RemoveFolder(removal);
                } else {
                    unlink(removal.Name.data());
                }
            }
        }
    }
    // With the default action back, the signal raised again ends the program as it would have,
    // once this handler returns.
    std::signal(signal, SIG_DFL);
    raise(signal);
    errno = interruptedErrno;
}

// Holds the interrupt signals back while it lives, so that a file and its removal on an
// interrupt come into being together.
class THeldInterrupts {
public:
    THeldInterrupts() {
        sigset_t interrupts;
        sigemptyset(&interrupts);
        for (const int signal : InterruptSignals) {
            sigaddset(&interrupts, signal);
        }
        pthread_sigmask(SIG_BLOCK, &interrupts, &Previous);
    }
    ~THeldInterrupts() { pthread_sigmask(SIG_SETMASK, &Previous, nullptr); }
    THeldInterrupts(const THeldInterrupts&) = delete;
    THeldInterrupts& operator=(const THeldInterrupts&) = delete;

private:
    sigset_t Previous{};
};

// Called with the interrupts held back. A folder's descriptor is copied, so that it stays the
// folder's whatever its owner does with its own.
void ArmRemoval(const std::filesystem::path& path, bool folder, int descriptor = -1) {
    const std::string& name = path.native();
    const auto free =
        std::ranges::find_if(Removals, [](const TRemoval& removal) { return removal.Armed == 0; });
    if (name.size() >= PATH_MAX || free == Removals.end()) {
        return;
    }
    std::copy(name.begin(), name.end(), free->Name.begin());
    free->Name[name.size()] = '\0';
    free->Folder = folder;
    free->Descriptor = descriptor < 0 ? -1 : fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    free->Armed = 1;
    for (std::size_t i = 0; i < InterruptSignals.size(); ++i) {
        struct sigaction previous {};
        sigaction(InterruptSignals[i], nullptr, &previous);
        // An ignored signal stays ignored: a program started with nohup does not end on HUP.
        if (HandlerInstalled[i] || previous.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction removal {};
        removal.sa_handler = RemoveAndEnd;
        sigemptyset(&removal.sa_mask);
        if (sigaction(InterruptSignals[i], &removal, &PreviousActions[i]) == 0) {
            HandlerInstalled[i] = true;
        }
    }
}

} // namespace

void RemoveOnInterrupt(const std::filesystem::path& file) {
    const THeldInterrupts held;
    ArmRemoval(file, false);
}

bool NameUnnamedFile(std::FILE* file, const std::filesystem::path& name, std::error_code& reason) {
    // Linked through its /proc path: the AT_EMPTY_PATH form needs a privilege users lack.
    const std::string self = "/proc/self/fd/" + std::to_string(fileno(file));
    const THeldInterrupts held;
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        reason = LastSystemError();
        return false;
    }
    ArmRemoval(name, false);
    return true;
}

std::FILE* CreateNamedFile(const std::filesystem::path& path, std::error_code& reason) {
    const THeldInterrupts held;
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        reason = LastSystemError();
        return nullptr;
    }
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        reason = LastSystemError();
        close(descriptor);
        unlink(path.c_str());
        return nullptr;
    }
    ArmRemoval(path, false);
    return file;
}

void ForgetOnInterrupt(const std::filesystem::path& name) {
    const THeldInterrupts held;
    for (TRemoval& removal : Removals) {
        if (removal.Armed != 0 && name.native() == removal.Name.data()) {
            removal.Armed = 0;
            if (removal.Descriptor >= 0) {
                close(removal.Descriptor);
                removal.Descriptor = -1;
            }
        }
    }
    if (std::ranges::any_of(Removals, [](const TRemoval& removal) { return removal.Armed != 0; })) {
        return;
    }
    for (std::size_t i = 0; i < InterruptSignals.size(); ++i) {
        if (HandlerInstalled[i]) {
            sigaction(InterruptSignals[i], &PreviousActions[i], nullptr);
            HandlerInstalled[i] = false;
        }
    }
}

TPrivateFolderPlace CreatePrivateFolder(const std::filesystem::path& parent,
                                        std::error_code& reason) {
    std::string name = (parent / PrivateFolderTemplate).native();
    const THeldInterrupts held;
    if (mkdtemp(name.data()) == nullptr) {
        reason = LastSystemError();
        return {};
    }
    // Held open, and checked to be the folder made: another user who may write to the parent can
    // move it away at once and put a link, or a folder of theirs, at its name.
    TPrivateFolderPlace folder{name, name,
                               open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    struct stat status {};
    if (folder.Descriptor < 0 || fstat(folder.Descriptor, &status) != 0 ||
        status.st_uid != geteuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        reason = folder.Descriptor < 0 ? LastSystemError()
                                       : std::make_error_code(std::errc::permission_denied);
        if (folder.Descriptor >= 0) {
            close(folder.Descriptor);
        }
        return {};
    }
    ArmRemoval(folder.Name, true, folder.Descriptor);
    // Its files reached through the open folder, where /proc is there to give it a name.
    const std::string reached = "/proc/self/fd/" + std::to_string(folder.Descriptor);
    struct stat reachedStatus {};
    if (stat(reached.c_str(), &reachedStatus) == 0 && reachedStatus.st_dev == status.st_dev &&
        reachedStatus.st_ino == status.st_ino) {
        folder.Reached = reached;
    }
    return folder;
}

void RemoveFolderOnInterrupt(const TPrivateFolderPlace& folder) {
    const THeldInterrupts held;
    ArmRemoval(folder.Name, true, folder.Descriptor);
}

void WithInterruptsHeld(const std::function<void()>& work) {
    const THeldInterrupts held;
    work();
}

int CreateFileIn(const TPrivateFolderPlace& folder, std::string_view name,
                 std::error_code& reason) {
    if (Interrupted.load()) {
        reason = std::make_error_code(std::errc::interrupted);
        return -1;
    }
    const int descriptor = openat(folder.Descriptor, std::string(name).c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        reason = LastSystemError();
    }
    return descriptor;
}

std::error_code WriteAll(int descriptor, std::string_view bytes) {
    for (std::string_view left = bytes; !left.empty();) {
        const ssize_t written = write(descriptor, left.data(), left.size());
        if (written < 0 && errno != EINTR) {
            return LastSystemError();
        }
        left.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(written, 0)));
    }
    return {};
}

void FailWritesPastFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void FailWritesToClosedPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

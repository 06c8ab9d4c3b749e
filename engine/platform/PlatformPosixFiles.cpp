// SPDX-License-Identifier: GPL-3.0-or-later

// Files on POSIX systems: opening, reading, writing, replacing and flushing them.

#include "Platform.h"

#include "FileReasons.h"
#include "LinkWalk.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

// Does file work through POSIX calls, taking the reason for a failure from errno before another
// call can change it. Removing a held or a leftover folder goes through one check that the name
// still leads to the open descriptor, after the files in it are removed. Opening for writing falls
// back on a socket connection when the plain open fails. Opening for reading looks at the
// descriptor it has just opened and gives it to the caller, who reads by ReadSome or ReadSomeAt
// and ends with CloseFile.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::FILE* CreateUnnamedFile(const std::filesystem::path& folder) {
#ifdef O_TMPFILE
    // The path given is the folder's, as O_TMPFILE makes a file without a name in it. O_EXCL is
    // left out because it would forbid giving the file a name later. The umask narrows 0666, so
    // 022 leaves 0644.
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(descriptor, "w+b");
    // A failed fdopen does not close the descriptor, so it is closed here.
    if (file == nullptr) {
        close(descriptor);
    }
    return file;
#else
    (void)folder;
    return nullptr;
#endif
}

namespace {

// Removes the folder at that name when it is still the open one.
std::error_code RemoveOpenFolder(int descriptor, const std::filesystem::path& folder) {
    struct stat open {};
    struct stat named {};
    if (fstat(descriptor, &open) != 0 || lstat(folder.c_str(), &named) != 0) {
        return LastSystemError();
    }
    // Device and inode together identify a folder whatever its name: if it was renamed and another
    // stands at the name, the pair differs and the other folder stays. lstat makes a link at the
    // name count as itself, so it never matches.
    if (open.st_dev != named.st_dev || open.st_ino != named.st_ino) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    return rmdir(folder.c_str()) == 0 ? std::error_code() : LastSystemError();
}

} // namespace

std::error_code RemoveHeldFolder(TPrivateFolderPlace& folder) {
    if (folder.Descriptor < 0) {
        // rmdir never follows a link at the name.
        return rmdir(folder.Name.c_str()) == 0 ? std::error_code() : LastSystemError();
    }
    const std::error_code reason = RemoveOpenFolder(folder.Descriptor, folder.Name);
    // The descriptor is closed whether or not the folder went, and set to -1 so that it is not
    // closed twice; RemovePrivateFolder then takes the place as already let go.
    close(folder.Descriptor);
    folder.Descriptor = -1;
    return reason;
}

std::error_code RemovePrivateFolder(TPrivateFolderPlace& folder, std::string_view file) {
    if (folder.Descriptor < 0) {
        return {};
    }
    // The file goes first, since rmdir refuses a folder that still holds anything; its failure
    // shows up as the reason from RemoveHeldFolder.
    RemoveFileIn(folder, file);
    return RemoveHeldFolder(folder);
}

void RemoveLeftPrivateFolder(const std::filesystem::path& folder,
                             const std::function<bool(std::string_view)>& isLeft,
                             bool othersMayEnter) {
    // Opened without following a link, so that a name swapped for one removes nothing elsewhere.
    const TPrivateFolderPlace left = OpenFolderToEmpty(folder);
    if (left.Descriptor < 0) {
        return;
    }
    // A folder with any of these bits set is left alone. Mode 0755 is refused by default, as 0755
    // & 077 is 055, but passes with othersMayEnter, as 0755 & 022 is 0; 0775 fails both ways.
    const mode_t refused = othersMayEnter ? S_IWGRP | S_IWOTH : S_IRWXG | S_IRWXO;
    struct stat status {};
    if (fstat(left.Descriptor, &status) == 0 && status.st_uid == geteuid() &&
        (status.st_mode & refused) == 0) {
        const std::vector<std::string> names = EntryNamesIn(left);
        // All names are checked before the first file is removed, so one unknown name keeps the
        // whole folder as it is. An empty list passes, and the empty folder is removed.
        if (std::ranges::all_of(names, isLeft)) {
            for (const std::string& name : names) {
                RemoveFileIn(left, name);
            }
            RemoveOpenFolder(left.Descriptor, folder);
        }
    }
    close(left.Descriptor);
}

void RemoveLeftFile(const std::filesystem::path& file) {
    struct stat status {};
    // lstat looks at the link itself, so a link fails S_ISREG even when it leads to a regular file
    // of this user's.
    if (lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == geteuid()) {
        unlink(file.c_str());
    }
}

std::error_code PutInPlace(const std::filesystem::path& temporary,
                           const std::filesystem::path& target) {
    // rename works within one file system only, so the temporary file has to be on the target's.
    return rename(temporary.c_str(), target.c_str()) == 0 ? std::error_code() : LastSystemError();
}

namespace {

// The descriptor a name such as /dev/stdout or /dev/fd/N stands for, followed through its links;
// -1 for any other name.
int OwnDescriptorNamed(const std::filesystem::path& name) {
    int own = -1;
    std::error_code reason;
    FollowLinks(name, reason, [&own](const std::filesystem::path& step) {
        for (const std::string_view folder : {"/proc/self/fd/", "/dev/fd/"}) {
            const std::string_view text = step.native();
            const std::string_view number =
                text.starts_with(folder) ? text.substr(folder.size()) : std::string_view();
            // At most nine digits are taken, so the largest number, 999999999, fits an int and
            // std::stoi cannot throw. "/dev/fd/1" gives 1; "/dev/fd/" and "/dev/fd/1a" give
            // nothing.
            if (!number.empty() && number.size() < 10 &&
                number.find_first_not_of("0123456789") == std::string_view::npos) {
                own = std::stoi(std::string(number));
                return true;
            }
        }
        return false;
    });
    return own;
}

// A socket cannot be opened as a file: one of the program's own descriptors (standard output
// that is a socket) is written into as it is, a named socket is connected to.
int OpenSocket(const std::filesystem::path& path) {
    if (const int own = OwnDescriptorNamed(path); own >= 0) {
        // A duplicate is handed out, so closing the stream made from it leaves the program's own
        // descriptor open.
        return fcntl(own, F_DUPFD_CLOEXEC, 0);
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path exactly as long as sun_path is refused too, which keeps room for the ending zero that
    // the zeroed address supplies.
    if (path.native().size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::copy(path.native().begin(), path.native().end(), address.sun_path);
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor >= 0 &&
        connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // close may overwrite errno, which OpenForWriting reads for its reason, so the error of
        // connect is kept across it.
        const int error = errno;
        close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

} // namespace

std::FILE* OpenForWriting(const std::filesystem::path& path, std::error_code& reason) {
    // Without O_CREAT and O_TRUNC a missing file is an error and an existing one keeps its bytes;
    // O_NOCTTY keeps a terminal opened here from becoming the controlling one.
    int descriptor = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    // Opening a socket fails with ENXIO on Linux, but so does a device that is not there, so stat
    // tells them apart; for anything but a socket ENXIO is put back, as stat may have changed
    // errno.
    if (descriptor < 0 && errno == ENXIO) {
        struct stat status {};
        if (stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) {
            descriptor = OpenSocket(path);
        } else {
            errno = ENXIO;
        }
    }
    std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
    if (file == nullptr) {
        reason = LastSystemError();
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    return file;
}

std::error_code FileReplacementProblem(const std::filesystem::path& target) {
    // A bare name such as "a.cbz" has no parent path, and its folder is the current one.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // AT_EACCESS asks for the effective user's rights, the ones a rename is judged by, where plain
    // access would ask for the real user's.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return LastSystemError();
    }
    struct stat status {};
    if (lstat(target.c_str(), &status) != 0) {
        return errno == ENOENT ? std::error_code() : LastSystemError();
    }
    if (S_ISDIR(status.st_mode)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    struct stat folderStatus {};
    const uid_t user = geteuid();
    // In a sticky folder such as /tmp, write permission is not enough: only root, the entry's
    // owner or the folder's owner may replace the entry.
    if (stat(folder.c_str(), &folderStatus) == 0 && (folderStatus.st_mode & S_ISVTX) != 0 &&
        user != 0 && status.st_uid != user && folderStatus.st_uid != user) {
        return std::make_error_code(std::errc::operation_not_permitted);
    }
    return {};
}

bool MayEmptyFolder(const std::filesystem::path& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::error_code FlushFolderToDisk(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return {};
    }
    std::error_code reason;
    // EINVAL and ENOTSUP mean that the file system does not flush folders, which is no failure;
    // others, such as EIO, are reported.
    if (fsync(descriptor) != 0 && errno != EINVAL && errno != ENOTSUP) {
        reason = LastSystemError();
    }
    close(descriptor);
    return reason;
}

TReadableFile OpenForReading(const std::filesystem::path& path, std::error_code& reason) {
    // O_NONBLOCK lets the open of a pipe return at once; on a regular file it changes nothing.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        reason = LastSystemError();
        return {};
    }
    struct stat status {};
    // The open descriptor is examined, not the path, so the type, size and identity belong to the
    // very file that will be read, even if the name is swapped.
    if (fstat(descriptor, &status) != 0) {
        reason = LastSystemError();
    } else if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ||
               S_ISSOCK(status.st_mode)) {
        reason = NotRegularFileError();
    } else {
        // A folder is let through: its first read fails, as a folder swapped in for a log should.
        const std::uint64_t size =
            status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
        // The time is in nanoseconds: 2 s and 5 ns give 2000000005, so two writes within one
        // second can still differ.
        return {descriptor,
                size,
                {static_cast<std::uint64_t>(status.st_dev),
                 static_cast<std::uint64_t>(status.st_ino), size,
                 std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec}};
    }
    close(descriptor);
    return {};
}

std::size_t ReadSome(int descriptor, std::span<char> buffer, std::error_code& reason) {
    for (;;) {
        const ssize_t count = read(descriptor, buffer.data(), buffer.size());
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        // Only an interrupted read is repeated. Fewer bytes than the buffer holds are no sign of
        // the end, and as a failure also returns 0, the caller has to look at the reason.
        if (errno != EINTR) {
            reason = LastSystemError();
            return 0;
        }
    }
}

std::size_t ReadSomeAt(int descriptor, std::uint64_t offset, std::span<char> buffer,
                       std::error_code& reason) {
    for (;;) {
        // pread takes its offset from the argument and leaves the descriptor's position alone, so
        // reads here do not disturb a sequence of ReadSome calls.
        const ssize_t count =
            pread(descriptor, buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            reason = LastSystemError();
            return 0;
        }
    }
}

void CloseFile(int descriptor) {
    close(descriptor);
}

bool FlushToDisk(std::FILE* file) {
    // fsync covers only what has reached the system; bytes still in the stream's buffer need an
    // fflush before this call.
    return fsync(fileno(file)) == 0;
}

// POSIX streams do not translate line ends, so there is nothing to switch.
void SetBinaryMode(std::FILE*) {}

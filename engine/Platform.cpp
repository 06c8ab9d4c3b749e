#include "Platform.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW-w64's winerror.h lacks.
constexpr int DiskQuotaExceeded = 1295;

} // namespace

bool IsDiskQuotaExceeded(std::error_code reason) {
    return reason.category() == std::system_category() && reason.value() == DiskQuotaExceeded;
}

std::error_condition ReasonCondition(std::error_code reason) {
    if (reason.category() == std::system_category()) {
        switch (reason.value()) {
        case ERROR_FILE_TOO_LARGE:
            return std::errc::file_too_large;
        case ERROR_CANT_RESOLVE_FILENAME:
            return std::errc::too_many_symbolic_link_levels;
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
            return std::errc::io_error;
        default:
            break;
        }
    }
    return reason.default_error_condition();
}

#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "FileError.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <string>

#ifdef _WIN32

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    const std::string narrow(mode);
    return _wfopen(path.c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
}

TReadableFile OpenForReading(const std::filesystem::path& path, std::error_code& reason) {
    const int descriptor = _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0) {
        reason = LastSystemError();
    }
    return {descriptor, 0};
}

std::size_t ReadSome(int descriptor, std::span<char> buffer, std::error_code& reason) {
    const int count = _read(descriptor, buffer.data(),
                            static_cast<unsigned>(std::min<std::size_t>(buffer.size(), INT_MAX)));
    if (count < 0) {
        reason = LastSystemError();
        return 0;
    }
    return static_cast<std::size_t>(count);
}

void CloseFile(int descriptor) {
    _close(descriptor);
}

namespace {

bool IsHidden(const std::filesystem::directory_entry& entry) {
    const DWORD attributes = GetFileAttributesW(entry.path().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

bool IsOfKind(const std::filesystem::directory_entry& entry, TEntryKind kind) {
    std::error_code ignored;
    return kind == TEntryKind::RegularFile ? entry.is_regular_file(ignored)
                                           : entry.is_directory(ignored);
}

} // namespace

std::error_code ForEachVisibleEntry(const std::filesystem::path& folder, TEntryKind kind,
                                    const std::function<void(std::string_view)>& onName) {
    std::error_code reason;
    std::filesystem::directory_iterator entries(folder, reason);
    for (const std::filesystem::directory_iterator end; !reason && entries != end;
         entries.increment(reason)) {
        if (IsOfKind(*entries, kind) && !IsHidden(*entries)) {
            onName(entries->path().filename().string());
        }
    }
    return reason;
}

bool CannotStandInFileName(char c) {
    return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

bool IsTerminal(std::FILE* stream) {
    return _isatty(_fileno(stream)) != 0;
}

std::size_t TerminalColumns(std::FILE* stream) {
    CONSOLE_SCREEN_BUFFER_INFO console{};
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    if (GetConsoleScreenBufferInfo(handle, &console) == 0) {
        return 0;
    }
    return static_cast<std::size_t>(console.srWindow.Right - console.srWindow.Left + 1);
}

std::tm LocalTime(std::time_t time) {
    std::tm local{};
    localtime_s(&local, &time);
    return local;
}

bool FlushToDisk(std::FILE* file) {
    return _commit(_fileno(file)) == 0;
}

void SetBinaryMode(std::FILE* file) {
    _setmode(_fileno(file), _O_BINARY);
}

#else

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

TReadableFile OpenForReading(const std::filesystem::path& path, std::error_code& reason) {
    // O_NONBLOCK lets the open of a pipe return at once; on a regular file it changes nothing.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        reason = LastSystemError();
        return {};
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        reason = LastSystemError();
    } else if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ||
               S_ISSOCK(status.st_mode)) {
        reason = NotRegularFileError();
    } else {
        // A folder is let through: its first read fails, as a folder swapped in for a log should.
        return {descriptor, status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0};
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
        if (errno != EINTR) {
            reason = LastSystemError();
            return 0;
        }
    }
}

void CloseFile(int descriptor) {
    close(descriptor);
}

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

bool IsTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) != 0;
}

std::size_t TerminalColumns(std::FILE* stream) {
    winsize size{};
    return ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

std::tm LocalTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

bool FlushToDisk(std::FILE* file) {
    return fsync(fileno(file)) == 0;
}

void SetBinaryMode(std::FILE*) {}

bool IsDiskQuotaExceeded(std::error_code reason) {
    return reason.default_error_condition() ==
           std::error_condition(EDQUOT, std::generic_category());
}

std::error_condition ReasonCondition(std::error_code reason) {
    return reason.default_error_condition();
}

#endif

#include "Platform.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "FileError.h"

#include <algorithm>
#include <cerrno>
#include <climits>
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

bool IsHiddenFile(const std::filesystem::directory_entry& entry) {
    const DWORD attributes = GetFileAttributesW(entry.path().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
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

bool IsHiddenFile(const std::filesystem::directory_entry& entry) {
    return entry.path().filename().native().starts_with('.');
}

bool FlushToDisk(std::FILE* file) {
    return fsync(fileno(file)) == 0;
}

void SetBinaryMode(std::FILE*) {}

#endif

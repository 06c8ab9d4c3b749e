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

#include <string>

#ifdef _WIN32

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    const std::string narrow(mode);
    return _wfopen(path.c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
}

std::FILE* OpenForReading(const std::filesystem::path& path, std::error_code& reason) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) {
        reason = LastSystemError();
    }
    return file;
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

std::FILE* OpenForReading(const std::filesystem::path& path, std::error_code& reason) {
    // O_NONBLOCK lets the open of a pipe return at once; on a regular file it changes nothing.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        reason = LastSystemError();
        return nullptr;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        reason = LastSystemError();
    } else if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ||
               S_ISSOCK(status.st_mode)) {
        reason = NotRegularFileError();
    } else {
        std::FILE* file = fdopen(descriptor, "rb");
        if (file != nullptr) {
            return file;
        }
        reason = LastSystemError();
    }
    close(descriptor);
    return nullptr;
}

bool IsHiddenFile(const std::filesystem::directory_entry& entry) {
    return entry.path().filename().native().starts_with('.');
}

bool FlushToDisk(std::FILE* file) {
    return fsync(fileno(file)) == 0;
}

void SetBinaryMode(std::FILE*) {}

#endif

#include "Platform.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <string>

#ifdef _WIN32

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    const std::string narrow(mode);
    return _wfopen(path.c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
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

bool IsHiddenFile(const std::filesystem::directory_entry& entry) {
    return entry.path().filename().native().starts_with('.');
}

bool FlushToDisk(std::FILE* file) {
    return fsync(fileno(file)) == 0;
}

void SetBinaryMode(std::FILE*) {}

#endif

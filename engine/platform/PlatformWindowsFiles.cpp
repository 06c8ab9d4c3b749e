// SPDX-License-Identifier: GPL-3.0-or-later

// Files on Windows: opening, reading, writing, replacing and flushing them.

#include "Platform.h"
#include "PlatformWindows.h"

#include "FileReasons.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

// Opens, reads, replaces and removes files through Windows and C library calls, turning failures
// into error codes. Reading starts from a Windows handle that DescriptorOf hands to the C library;
// it closes the handle itself when that fails, so its caller must not close it in either case.
// Replacement is checked ahead by FileReplacementProblem and carried out by PutInPlace, which
// looks at the target's attributes again because they may have changed meanwhile. Leftovers of
// earlier runs are removed only where the name is not a link.
int DescriptorOf(HANDLE handle, int flags) {
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    if (descriptor < 0) {
        CloseHandle(handle);
    }
    return descriptor;
}

// The mode is widened character by character, which suits plain ASCII modes such as "rb".
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    const std::string narrow(mode);
    return _wfopen(path.c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
}

// Gives null for every folder, so no stream from here can reach NameUnnamedFile, which refuses in
// turn.
std::FILE* CreateUnnamedFile(const std::filesystem::path&) {
    return nullptr;
}

bool NameUnnamedFile(std::FILE*, const std::filesystem::path&, std::error_code& reason) {
    reason = std::make_error_code(std::errc::operation_not_supported);
    return false;
}

// An empty name means there is nothing to remove. The folder is cleared even after a failure, so a
// second call does nothing and reports no error.
std::error_code RemovePrivateFolder(TPrivateFolderPlace& folder, std::string_view file) {
    if (folder.Name.empty()) {
        return {};
    }
    // The result is not looked at: a file that stays makes the folder's removal fail, as Windows
    // removes only empty folders, and that reason is returned.
    DeleteFileW(LongPath(folder.Name / file).c_str());
    const std::error_code reason = RemoveDirectoryW(LongPath(folder.Name).c_str())
                                       ? std::error_code()
                                       : LastWindowsError(folder.Name);
    folder = {};
    return reason;
}

namespace {

// Whether the name leads to an entry of its own, not through a link or a junction.
bool IsOwnEntry(const std::filesystem::path& path, bool folder) {
    const DWORD attributes = AttributesOf(path);
    // Unreadable attributes must be ruled out first, and a reparse point of any kind counts as a
    // link.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !Has(attributes, FILE_ATTRIBUTE_REPARSE_POINT) &&
           Has(attributes, FILE_ATTRIBUTE_DIRECTORY) == folder;
}

} // namespace

void RemoveLeftPrivateFolder(const std::filesystem::path& folder,
                             const std::function<bool(std::string_view)>& isLeft, bool) {
    if (!IsOwnEntry(folder, true)) {
        return;
    }
    const TPrivateFolderPlace left = OpenFolderToEmpty(folder);
    const std::vector<std::string> names = EntryNamesIn(left);
    // One name that isLeft does not know keeps the whole folder as it is. An empty list passes, so
    // an empty folder is removed too.
    if (std::ranges::all_of(names, isLeft)) {
        for (const std::string& name : names) {
            RemoveFileIn(left, name);
        }
        RemoveDirectoryW(LongPath(folder).c_str());
    }
}

void RemoveLeftFile(const std::filesystem::path& file) {
    if (IsOwnEntry(file, false)) {
        DeleteFileW(LongPath(file).c_str());
    }
}

namespace {

// Whether another program holds the file open and lets no one delete or rename it: replacing it
// is then refused as "access denied", as if the user had no right to.
bool HeldOpen(const std::filesystem::path& file) {
    // Asks for the right to delete while sharing everything, so a sharing violation means that
    // another opener did not share deletion. The backup flag lets folders be opened as well. Other
    // failures count as not held.
    const HANDLE handle = CreateFileW(LongPath(file).c_str(), DELETE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_SHARING_VIOLATION;
    }
    CloseHandle(handle);
    return false;
}

// What an earlier file's attributes keep from being replaced: Windows would refuse a read-only
// file with "access denied" and replace a hidden one unseen; Wine, given whole paths, replaces even
// a folder.
std::error_code RefusedReplacement(DWORD attributes) {
    // Has is false for unknown attributes, so a missing target is not refused although
    // INVALID_FILE_ATTRIBUTES has every bit set. The folder test comes first: a read-only folder
    // is reported as a folder.
    if (Has(attributes, FILE_ATTRIBUTE_DIRECTORY)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    if (Has(attributes, FILE_ATTRIBUTE_READONLY)) {
        return FileProblemError(TFileProblem::ReadOnly);
    }
    if (Has(attributes, FILE_ATTRIBUTE_HIDDEN)) {
        return FileProblemError(TFileProblem::Hidden);
    }
    return {};
}

} // namespace

std::error_code FileReplacementProblem(const std::filesystem::path& target) {
    // A folder's rights to write are not told by its attributes: making the file there tells them.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // For a bare name such as "log.txt" the folder looked at is the current one.
    const DWORD folderAttributes = AttributesOf(folder);
    if (folderAttributes == INVALID_FILE_ATTRIBUTES) {
        return LastWindowsError(folder);
    }
    if (!Has(folderAttributes, FILE_ATTRIBUTE_DIRECTORY)) {
        return std::make_error_code(std::errc::not_a_directory);
    }
    const DWORD attributes = AttributesOf(target);
    // A target without attributes is taken as not there yet, so nothing stands in the way.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return {};
    }
    if (const std::error_code refused = RefusedReplacement(attributes)) {
        return refused;
    }
    return HeldOpen(target) ? FileProblemError(TFileProblem::InUse) : std::error_code();
}

std::error_code PutInPlace(const std::filesystem::path& temporary,
                           const std::filesystem::path& target) {
    if (const std::error_code refused = RefusedReplacement(AttributesOf(target))) {
        return refused;
    }
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of becoming a copy, so
    // the temporary file belongs on the target's volume. Write-through makes the call wait until
    // the move is on disk.
    if (!MoveFileExW(LongPath(temporary).c_str(), LongPath(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return GetLastError() == ERROR_ACCESS_DENIED && HeldOpen(target)
                   ? FileProblemError(TFileProblem::InUse)
                   : LastWindowsError(target);
    }
    return {};
}

std::FILE* OpenForWriting(const std::filesystem::path& path, std::error_code& reason) {
    // Without _O_CREAT a missing file is a failure and not a new file. _O_NOINHERIT keeps the
    // descriptor from child processes.
    const int descriptor = _wopen(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
    std::FILE* file = descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
    if (file == nullptr) {
        // The reason is taken before the close below, which could change errno.
        reason = LastSystemError();
        if (descriptor >= 0) {
            _close(descriptor);
        }
    }
    return file;
}

// NTFS journals its folders' entries; Windows gives no flush for a folder.
bool MayEmptyFolder(const std::filesystem::path&) {
    return true;
}

std::error_code FlushFolderToDisk(const std::filesystem::path&) {
    return {};
}

TReadableFile OpenForReading(const std::filesystem::path& path, std::error_code& reason) {
    // Shared every way, as a program that only looks at a log should open it.
    const HANDLE handle = CreateFileW(LongPath(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    // A folder fails here too, as the backup flag is not given; LastWindowsError then turns
    // "access denied" into is_a_directory.
    if (handle == INVALID_HANDLE_VALUE) {
        reason = LastWindowsError(path);
        return {};
    }
    // A device's own name ("\\.\COM1") opens the device.
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        reason = NotRegularFileError();
    } else if (!GetFileInformationByHandle(handle, &information)) {
        reason = LastWindowsError(path);
    } else {
        const int descriptor = DescriptorOf(handle, _O_RDONLY | _O_BINARY);
        // DescriptorOf has already closed the handle, so this returns before the CloseHandle at
        // the end, which serves the two branches above.
        if (descriptor < 0) {
            reason = LastSystemError();
            return {};
        }
        // Joins two 32-bit halves: high 1 and low 5 give 4294967301.
        const auto high = [](DWORD h, DWORD l) { return (std::uint64_t{h} << 32) | l; };
        const std::uint64_t size = high(information.nFileSizeHigh, information.nFileSizeLow);
        // The volume's serial number and the file index tell which file was opened; size and last
        // write time tell whether it has changed since.
        return {descriptor,
                size,
                {information.dwVolumeSerialNumber,
                 high(information.nFileIndexHigh, information.nFileIndexLow), size,
                 static_cast<std::int64_t>(high(information.ftLastWriteTime.dwHighDateTime,
                                                information.ftLastWriteTime.dwLowDateTime))}};
    }
    CloseHandle(handle);
    return {};
}

// Zero stands for the end of the file as well as for a failure, and the reason is set only on a
// failure, so it should be clear before the call. The request is capped at INT_MAX, the most _read
// takes; a larger buffer needs several calls.
std::size_t ReadSome(int descriptor, std::span<char> buffer, std::error_code& reason) {
    const int count = _read(descriptor, buffer.data(),
                            static_cast<unsigned>(std::min<std::size_t>(buffer.size(), INT_MAX)));
    if (count < 0) {
        reason = LastSystemError();
        return 0;
    }
    return static_cast<std::size_t>(count);
}

// Moves the descriptor's own position, so a ReadSome that follows goes on after these bytes.
std::size_t ReadSomeAt(int descriptor, std::uint64_t offset, std::span<char> buffer,
                       std::error_code& reason) {
    if (_lseeki64(descriptor, static_cast<__int64>(offset), SEEK_SET) < 0) {
        reason = LastSystemError();
        return 0;
    }
    return ReadSome(descriptor, buffer, reason);
}

void CloseFile(int descriptor) {
    _close(descriptor);
}

// Commits what the system has been given; text still in the stream's buffer needs an fflush before
// this.
bool FlushToDisk(std::FILE* file) {
    return _commit(_fileno(file)) == 0;
}

// In text mode the C library would write each "\n" as "\r\n".
void SetBinaryMode(std::FILE* file) {
    _setmode(_fileno(file), _O_BINARY);
}

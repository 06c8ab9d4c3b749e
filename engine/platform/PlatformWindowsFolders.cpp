// SPDX-License-Identifier: GPL-3.0-or-later

// Folders on Windows: their visible entries, what a file name may hold or name, and a whole
// folder flushed, held open by its handle to be replaced, and emptied (no system call swaps two
// folders here).

#include "Platform.h"
#include "PlatformWindows.h"

#include "Utf8Path.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Lists, checks, flushes, moves and removes folders and their entries, either by path or through a
// handle held in a TPrivateFolderPlace. OpenFolderToReplace takes that handle; EntriesIn,
// HoldsFolderAt and MoveHeldFolder then work on the very folder it holds, and RemoveHeldFolder
// marks it for removal and lets it go. A negative Descriptor means that nothing is held, and the
// place is then only a path. Listings by path go through a system search, those of a held folder
// through its handle. Attributes that could not be read, and devices, count as neither kind of
// entry.
bool IsOfKind(DWORD attributes, TEntryKind kind) {
    if (attributes == INVALID_FILE_ATTRIBUTES || Has(attributes, FILE_ATTRIBUTE_DEVICE)) {
        return false;
    }
    return Has(attributes, FILE_ATTRIBUTE_DIRECTORY) == (kind == TEntryKind::Folder);
}

} // namespace

// Names reach onName in the order the file system yields them, unsorted, each while the search is
// still open. An error may come after some names were already handed over.
std::error_code ForEachVisibleEntry(const std::filesystem::path& folder, TEntryKind kind,
                                    const std::function<void(std::string_view)>& onName) {
    // The search below would call a file given as the folder a missing path.
    const DWORD folderAttributes = AttributesOf(folder);
    // A folder whose attributes cannot be read is let through, so that the search below fails and
    // gives the reason.
    if (folderAttributes != INVALID_FILE_ATTRIBUTES &&
        !Has(folderAttributes, FILE_ATTRIBUTE_DIRECTORY)) {
        return std::make_error_code(std::errc::not_a_directory);
    }
    WIN32_FIND_DATAW entry{};
    const std::wstring pattern = LongPath(folder / L"*");
    const HANDLE first =
        FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                         FIND_FIRST_EX_LARGE_FETCH);
    if (first == INVALID_HANDLE_VALUE) {
        // Only a drive's root has no entries at all, not even "." and "..".
        return GetLastError() == ERROR_FILE_NOT_FOUND ? std::error_code()
                                                      : LastWindowsError(folder);
    }
    // Closes the search on every way out, also when onName throws.
    const std::unique_ptr<void, BOOL (*)(HANDLE)> search(first, &FindClose);
    do {
        const std::wstring_view name = entry.cFileName;
        // Has is true when at least one of the wanted bits is set, so an entry that is only hidden
        // or only system is passed over too.
        if (name == L"." || name == L".." ||
            Has(entry.dwFileAttributes, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) {
            // In a do-while loop this jumps to the condition, so the next entry is still fetched.
            continue;
        }
        // A link counts by what it leads to; the search tells only of the link itself.
        const DWORD attributes = Has(entry.dwFileAttributes, FILE_ATTRIBUTE_REPARSE_POINT)
                                     ? AttributesOf(folder / name)
                                     : entry.dwFileAttributes;
        if (IsOfKind(attributes, kind)) {
            onName(Utf8FromWide(name));
        }
    } while (FindNextFileW(search.get(), &entry));
    // The loop ends only when FindNextFileW fails, and running out of entries is one such failure.
    // The error is read before the search is closed, which could change it.
    return GetLastError() == ERROR_NO_MORE_FILES ? std::error_code() : LastWindowsError(folder);
}

// Tests one byte. All nine characters are ASCII, so no byte of a longer UTF-8 sequence can match
// one of them.
bool CannotStandInFileName(char c) {
    return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

// Every file system of Windows today (NTFS, ReFS, exFAT, FAT32's long names) takes 255 units.
TFileNameRules FileNameRulesIn(const std::filesystem::path&) {
    return {255, true, true};
}

// A backslash would lead into another folder, and a colon would name a drive or a file's alternate
// stream: "a\b" and "C:x" are refused. A forward slash is not looked for here, so "a/b" passes.
bool IsForbiddenEntryName(std::string_view name) {
    return name.find_first_of(":\\") != std::string_view::npos;
}

bool NamesADevice(const std::filesystem::path& path) {
    // Windows makes the full name of a device name "\\.\NUL", "\\.\CON" and so on.
    wchar_t full[16];
    // When 16 units are too few, the call returns the size it needs, which is 16 or more, and the
    // answer is false without reading the buffer. "NUL" may become "\\.\NUL", 7 units, which fits
    // and matches; "C:\a" fits but does not match.
    const DWORD length = GetFullPathNameW(path.c_str(), 16, full, nullptr);
    return length > 0 && length < 16 && std::wstring_view(full, length).starts_with(L"\\\\.\\");
}

// Calls onEntry with the name and the attributes of each entry of the folder, "." and ".." aside,
// the folder reached by its whole path; false when it cannot be listed.
bool ForEachEntry(const std::filesystem::path& folder,
                  const std::function<void(std::wstring_view, DWORD)>& onEntry) {
    WIN32_FIND_DATAW entry{};
    const HANDLE first =
        FindFirstFileExW(LongPath(folder / L"*").c_str(), FindExInfoBasic, &entry,
                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    // Nothing may come between this failure and the caller's look at the last error:
    // FlushFolderFiles makes its reason from it.
    if (first == INVALID_HANDLE_VALUE) {
        return false;
    }
    const std::unique_ptr<void, BOOL (*)(HANDLE)> search(first, &FindClose);
    do {
        const std::wstring_view name = entry.cFileName;
        if (name != L"." && name != L"..") {
            // The name is a view into the search's own record, which the next step overwrites;
            // onEntry must copy what it keeps.
            onEntry(name, entry.dwFileAttributes);
        }
    } while (FindNextFileW(search.get(), &entry));
    return true;
}

std::error_code FlushFolderFiles(const std::filesystem::path& folder) {
    // No call flushes a folder's files at once for a user without an administrator's rights.
    std::error_code failure;
    // The listing cannot be stopped from inside the callback, so after the first failure the
    // remaining entries are passed over and that first reason is kept.
    const bool listed = ForEachEntry(folder, [&](std::wstring_view name, DWORD) {
        if (failure) {
            return;
        }
        const std::filesystem::path path = folder / name;
        // FlushFileBuffers needs a handle with write access. Sharing for reading only makes this
        // fail while another handle has the file open for writing. A sub-folder cannot be opened
        // this way either and ends as a failure, so the folder should hold only files.
        const HANDLE file = CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            failure = LastWindowsError(path);
            return;
        }
        if (!FlushFileBuffers(file)) {
            // Taken before CloseHandle, which could change the last error.
            failure = LastWindowsError(path);
        }
        CloseHandle(file);
    });
    return listed ? failure : LastWindowsError(folder);
}

std::filesystem::file_status EntryStatus(const std::filesystem::path& path,
                                         std::error_code& reason) {
    using std::filesystem::file_type;
    const DWORD attributes = AttributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // A missing entry is an answer, not an error: reason stays as it was. With other errors
        // the type is none and reason is set.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return std::filesystem::file_status(file_type::not_found);
        }
        reason = LastWindowsError(path);
        return std::filesystem::file_status(file_type::none);
    }
    // Tested before the folder bit, since a junction carries both bits and would otherwise pass
    // for a plain folder.
    if (Has(attributes, FILE_ATTRIBUTE_REPARSE_POINT)) {
        return std::filesystem::file_status(file_type::symlink);
    }
    return std::filesystem::file_status(
        Has(attributes, FILE_ATTRIBUTE_DIRECTORY) ? file_type::directory : file_type::regular);
}

std::error_code MoveEntry(const std::filesystem::path& from, const std::filesystem::path& to) {
    // With no flags an existing target is not replaced, and a file is not copied over to another
    // volume: both make the move fail.
    return MoveFileExW(LongPath(from).c_str(), LongPath(to).c_str(), 0) ? std::error_code()
                                                                        : LastWindowsError(to);
}

std::error_code SetFolderRights(const std::filesystem::path&, std::filesystem::perms) {
    // Both arguments are ignored: the folder keeps the rights it has, and the caller gets success.
    return {};
}

void RemoveFolderTree(const std::filesystem::path& folder) {
    // Goes depth first: for a\b\c.txt the file goes, then b, then a. Failures are not reported; an
    // entry that stays keeps the folders above it, because RemoveDirectoryW takes only empty ones.
    ForEachEntry(folder, [&](std::wstring_view name, DWORD attributes) {
        const std::filesystem::path path = folder / name;
        // A junction or a folder's link goes itself, never what it leads to.
        if (Has(attributes, FILE_ATTRIBUTE_DIRECTORY) &&
            !Has(attributes, FILE_ATTRIBUTE_REPARSE_POINT)) {
            RemoveFolderTree(path);
        } else if (Has(attributes, FILE_ATTRIBUTE_DIRECTORY)) {
            // A link to a folder is itself a directory entry, which DeleteFileW refuses.
            RemoveDirectoryW(LongPath(path).c_str());
        } else {
            DeleteFileW(LongPath(path).c_str());
        }
    });
    // Runs after ForEachEntry has closed its search, whose open handle would keep the folder in
    // being.
    RemoveDirectoryW(LongPath(folder).c_str());
}

std::error_code ExchangeEntries(const std::filesystem::path&, const std::filesystem::path&) {
    // Neither entry is touched; the error tells a caller to replace the folder by separate moves.
    return std::make_error_code(std::errc::operation_not_supported);
}

TPrivateFolderPlace OpenFolderToEmpty(const std::filesystem::path& folder) {
    // Opens nothing and does not check that the folder exists: both paths of the place are simply
    // the one given.
    return {folder, folder};
}

std::vector<std::string> EntryNamesIn(const TPrivateFolderPlace& folder) {
    std::vector<std::string> names;
    // Hidden entries and sub-folders are included. A folder that cannot be listed gives an empty
    // result, just as an empty folder does.
    ForEachEntry(folder.Name,
                 [&](std::wstring_view name, DWORD) { names.push_back(Utf8FromWide(name)); });
    return names;
}

void RemoveFileIn(const TPrivateFolderPlace& folder, std::string_view name) {
    // The result is dropped, so a file that is already gone, or cannot be deleted, goes
    // unreported.
    DeleteFileW(LongPath(folder.Name / PathFromUtf8(name)).c_str());
}

namespace {

// The handle of a folder held open.
HANDLE HeldHandle(const TPrivateFolderPlace& folder) {
    // The descriptor goes on owning this handle, so it must not be closed by itself. HoldsFolderAt
    // and RemoveHeldFolder check for a negative descriptor first; EntriesIn and MoveHeldFolder do
    // not, and need a folder that is held.
    return std::bit_cast<HANDLE>(_get_osfhandle(folder.Descriptor));
}

// The entry's first count bytes when it is a regular file; a link or a junction is not opened.
// None when the entry is gone since it was listed (a folder that another run empties).
std::optional<TFolderEntry> EntryOf(const std::filesystem::path& folder, std::wstring_view name,
                                    DWORD attributes, std::size_t count) {
    TFolderEntry entry{Utf8FromWide(name), false, {}};
    if (Has(attributes,
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) {
        return entry;
    }
    // Sharing everything keeps this short look from blocking other programs. Should the entry have
    // become a link since it was listed, the link itself is opened, not its target.
    const HANDLE file = CreateFileW(LongPath(folder / name).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // A file that is there but cannot be opened is still reported, with RegularFile false and
        // no bytes.
        return GetLastError() == ERROR_FILE_NOT_FOUND ? std::nullopt : std::optional(entry);
    }
    entry.RegularFile = GetFileType(file) == FILE_TYPE_DISK;
    // Made full size for the read, then cut to what came: with count 16 and a file of 5 bytes,
    // Start ends with 5. A failed read leaves it empty while RegularFile stays true.
    entry.Start.resize(count);
    DWORD read = 0;
    if (!entry.RegularFile ||
        !ReadFile(file, entry.Start.data(), static_cast<DWORD>(count), &read, nullptr)) {
        read = 0;
    }
    entry.Start.resize(read);
    CloseHandle(file);
    return entry;
}

} // namespace

TPrivateFolderPlace OpenFolderToReplace(const std::filesystem::path& folder,
                                        std::error_code& reason) {
    // Shared for reading and writing only: no other program renames or removes it while it is
    // held.
    const HANDLE handle = CreateFileW(
        LongPath(folder).c_str(), DELETE | FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A missing folder leaves reason unset and yields a place that holds nothing, so a caller
        // has to look at the descriptor as well.
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            reason = LastWindowsError(folder);
        }
        return {folder, folder};
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) {
        reason = LastWindowsError(folder);
    } else if (!Has(information.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY) ||
               Has(information.dwFileAttributes, FILE_ATTRIBUTE_REPARSE_POINT)) {
        reason = std::make_error_code(std::errc::not_a_directory);
    }
    // Any error already in reason counts here too, so the caller must pass it in clear or a good
    // handle is closed.
    if (reason) {
        CloseHandle(handle);
        return {folder, folder};
    }
    return {folder, folder, DescriptorOf(handle, _O_RDONLY)};
}

// Lists through the handle alone, without opening the folder again by name; the console handler
// uses it as well. True only when the listing reached its end.
bool ForEachEntryThrough(HANDLE folder,
                         const std::function<void(std::wstring_view, DWORD)>& onEntry) {
    // The system writes whole records here, which are read in place, hence the alignment.
    alignas(FILE_FULL_DIR_INFO) char buffer[64 * 1024];
    // The first call starts from the beginning, so one handle can be listed repeatedly; later
    // calls go on from where the last one stopped.
    for (FILE_INFO_BY_HANDLE_CLASS listing = FileFullDirectoryRestartInfo;
         GetFileInformationByHandleEx(folder, listing, buffer, sizeof buffer);
         listing = FileFullDirectoryInfo) {
        for (std::size_t at = 0;;) {
            const auto* entry = reinterpret_cast<const FILE_FULL_DIR_INFO*>(buffer + at);
            // The length is in bytes and no terminator follows: "a.txt" has 10, which makes 5
            // units. The view lasts only until the buffer is filled again.
            const std::wstring_view name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..") {
                onEntry(name, entry->FileAttributes);
            }
            // Offsets count from the current record, and zero marks the last one in this buffer,
            // not the end of the folder.
            if (entry->NextEntryOffset == 0) {
                break;
            }
            at += entry->NextEntryOffset;
        }
    }
    return GetLastError() == ERROR_NO_MORE_FILES;
}

std::vector<TFolderEntry> EntriesIn(const TPrivateFolderPlace& folder, std::size_t count,
                                    std::error_code& reason) {
    std::vector<TFolderEntry> entries;
    const bool listed =
        ForEachEntryThrough(HeldHandle(folder), [&](std::wstring_view name, DWORD attributes) {
            // Names come through the handle but files are opened by path. The two agree because
            // the held handle keeps the folder from being renamed meanwhile.
            if (std::optional<TFolderEntry> entry = EntryOf(folder.Name, name, attributes, count)) {
                entries.push_back(std::move(*entry));
            }
        });
    if (!listed) {
        // The entries read before the failure are still returned, so reason must be checked before
        // the list is taken as whole.
        reason = LastWindowsError(folder.Name);
    }
    return entries;
}

bool HoldsFolderAt(const TPrivateFolderPlace& folder, const std::filesystem::path& name) {
    if (folder.Descriptor < 0) {
        return false;
    }
    // Opens what stands at the name now, without following a link: a link to the held folder is
    // not the folder itself.
    const HANDLE named =
        CreateFileW(LongPath(name).c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (named == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION held{};
    BY_HANDLE_FILE_INFORMATION found{};
    // The volume's serial number and both halves of the file index identify a folder whatever its
    // path. The held handle keeps that index from passing to another folder during the comparison.
    const bool same = GetFileInformationByHandle(HeldHandle(folder), &held) &&
                      GetFileInformationByHandle(named, &found) &&
                      held.dwVolumeSerialNumber == found.dwVolumeSerialNumber &&
                      held.nFileIndexHigh == found.nFileIndexHigh &&
                      held.nFileIndexLow == found.nFileIndexLow;
    CloseHandle(named);
    return same;
}

std::error_code MoveHeldFolder(TPrivateFolderPlace& folder, const std::filesystem::path& to) {
    // The system's own form of the whole path: "\??\C:\…".
    const std::wstring name = L"\\??\\" + LongPath(to).substr(4);
    const std::size_t nameBytes = name.size() * sizeof(wchar_t);
    // The name runs on past the end of the structure, so its bytes are added to the size; the rest
    // stays zero.
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    // Something already standing at the target makes the move fail instead of being replaced.
    rename->ReplaceIfExists = FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    std::copy(name.begin(), name.end(), rename->FileName);
    if (!SetFileInformationByHandle(HeldHandle(folder), FileRenameInfo, rename,
                                    static_cast<DWORD>(buffer.size()))) {
        return LastWindowsError(to);
    }
    // The handle follows the folder through the rename but the stored paths do not. They change
    // only on success, so that later calls by path find it.
    folder.Name = to;
    folder.Reached = to;
    return {};
}

std::error_code RemoveHeldFolder(TPrivateFolderPlace& folder) {
    if (folder.Descriptor < 0) {
        // RemoveDirectoryW removes a link or a junction itself, never what it leads to.
        return RemoveDirectoryW(LongPath(folder.Name).c_str()) ? std::error_code()
                                                               : LastWindowsError(folder.Name);
    }
    // Removed through its handle, as the last handle to it is closed.
    FILE_DISPOSITION_INFO removal{TRUE};
    // Fails when the folder is not empty. The reason is taken before CloseFile, which could change
    // the last error.
    const std::error_code reason =
        SetFileInformationByHandle(HeldHandle(folder), FileDispositionInfo, &removal,
                                   sizeof removal)
            ? std::error_code()
            : LastWindowsError(folder.Name);
    // Let go even when the removal was refused. A duplicate made by RemoveFolderOnInterrupt also
    // counts as a handle, so the folder stays until ForgetOnInterrupt closes that one.
    CloseFile(folder.Descriptor);
    // Keeps a second call from closing the descriptor again; it would go by name instead.
    folder.Descriptor = -1;
    return reason;
}

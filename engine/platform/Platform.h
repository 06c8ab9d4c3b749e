// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SafeFileNames.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The calls that differ between operating systems. Names and text cross them as UTF-8.

// std::fopen for a path in the system's own encoding.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// A new file in the folder, open for writing and reading back, that has no name until
// NameUnnamedFile gives it one (Linux's O_TMPFILE), so that nothing is left of it when the program
// stops first. nullptr where the system or the folder's file system makes no such file.
std::FILE* CreateUnnamedFile(const std::filesystem::path& folder);

// Gives the unnamed file a name that does not exist yet, in the folder it was made in. Until
// ForgetOnInterrupt the name is removed on an interrupt, as CreateNamedFile's is.
bool NameUnnamedFile(std::FILE* file, const std::filesystem::path& name, std::error_code& reason);

// Creates a new file of that name, open for writing; nullptr with the reason when it cannot, the
// name taken among others. Until ForgetOnInterrupt an interrupt (INT, TERM, HUP or QUIT; on Windows
// Ctrl+C, Ctrl+Break or closing the console) removes the file before the program ends as the
// interrupt would end it. A few such names (eight) at a time.
std::FILE* CreateNamedFile(const std::filesystem::path& path, std::error_code& reason);

// Has an interrupt remove the file of that name, as CreateNamedFile's, until ForgetOnInterrupt;
// for a file that something else makes.
void RemoveOnInterrupt(const std::filesystem::path& file);

// Stops removing the name on an interrupt: it has been removed or renamed.
void ForgetOnInterrupt(const std::filesystem::path& name);

// A folder held open, to write into or to empty: one made by CreatePrivateFolder (held until
// RemovePrivateFolder), or one opened by OpenFolderToEmpty.
struct TPrivateFolderPlace {
    // Its name in the parent folder.
    std::filesystem::path Name;
    // The name its files are reached by: on Linux the open folder itself (/proc/self/fd/N), which
    // stays this folder when another user who may write to the parent renames it or puts a link at
    // its name; the folder's own name where the system gives no such name.
    std::filesystem::path Reached;
    int Descriptor = -1;
};

// A new folder in the parent folder that only this user may enter (mode 700, made with mkdtemp),
// so that no one else can plant a name in it, named ".zestawnik-" and six random letters or
// digits. Until ForgetOnInterrupt an interrupt removes it with the files in it, once the other
// files it removes are gone. An empty name, with the reason, when it cannot be made, or when what
// stands at its name once it is made is not this user's folder.
TPrivateFolderPlace CreatePrivateFolder(const std::filesystem::path& parent,
                                        std::error_code& reason);

// Opens an existing folder, not through a link at its name, to remove what it holds; the
// descriptor -1 where it cannot be opened so, its files then reached by its name.
TPrivateFolderPlace OpenFolderToEmpty(const std::filesystem::path& folder);

// Opens the folder at that name once to replace it, not through a link, and holds it so that it
// stays that folder whoever renames it (on Windows, so that no other program may rename or remove
// it meanwhile). Descriptor -1 and no reason when nothing stands at the name; the reason when what
// stands there is a link, a reparse point or no folder (not_a_directory), or, on POSIX systems,
// another user's folder.
TPrivateFolderPlace OpenFolderToReplace(const std::filesystem::path& folder,
                                        std::error_code& reason);

// An entry of a folder held open, as it stands there (a link is not followed).
struct TFolderEntry {
    std::string Name;
    bool RegularFile = false;
    // A regular file's first bytes, as many as were asked for; fewer where it cannot be read.
    std::string Start;
};

// The entries of the folder held open ("." and ".." aside, and any gone before it was looked at),
// each regular file's first count bytes read through the folder. The reason when the folder
// cannot be listed.
std::vector<TFolderEntry> EntriesIn(const TPrivateFolderPlace& folder, std::size_t count,
                                    std::error_code& reason);

// Whether the name leads, not through a link, to the folder held open.
bool HoldsFolderAt(const TPrivateFolderPlace& folder, const std::filesystem::path& name);

// Gives the folder held open a new name beside it in one step, and only that folder: on POSIX
// systems renamed by its name, and moved back when what moved was another; on Windows through its
// handle. The reason when it stays where it was.
std::error_code MoveHeldFolder(TPrivateFolderPlace& folder, const std::filesystem::path& to);

// Removes the emptied folder held open from its name, when the name still leads to it (where no
// folder is held, the empty folder of that name, never through a link), and lets it go. The
// reason when it stays.
std::error_code RemoveHeldFolder(TPrivateFolderPlace& folder);

// Has an interrupt remove the folder with the files in it, reached through the folder held open
// where it is, until ForgetOnInterrupt(folder.Name); the descriptor may be closed meanwhile.
void RemoveFolderOnInterrupt(const TPrivateFolderPlace& folder);

// Runs the work with interrupts held back: one that comes meanwhile removes what it removes only
// after it, so that a rename and the change of what an interrupt removes come about together.
void WithInterruptsHeld(const std::function<void()>& work);

// The names of the entries of the folder, "." and ".." aside; as far as they can be listed.
std::vector<std::string> EntryNamesIn(const TPrivateFolderPlace& folder);

// Removes the file of that name from the folder, if it can; safe from several threads at once.
void RemoveFileIn(const TPrivateFolderPlace& folder, std::string_view name);

// Creates a new file of that name (a plain name, UTF-8) in the private folder, through the folder
// held open where it is, open for writing (WriteAll, then CloseFile). Safe from several threads at
// once. Descriptor -1 with the reason when it cannot; once an interrupt has come, no file is made.
int CreateFileIn(const TPrivateFolderPlace& folder, std::string_view name, std::error_code& reason);

// Writes every byte to the open file; the reason when it cannot.
std::error_code WriteAll(int descriptor, std::string_view bytes);

// Removes the private folder with the one file of that name in it, and lets it go; the reason
// when the folder stays. A folder moved away from its name stays.
std::error_code RemovePrivateFolder(TPrivateFolderPlace& folder, std::string_view file);

// Removes a private folder that a killed run left, with the files in it, only when it is a folder
// (not a link) of this user's that no one else may write to, nor enter unless othersMayEnter (a
// folder that was made for others to read), holding nothing but names that isLeft accepts.
void RemoveLeftPrivateFolder(const std::filesystem::path& folder,
                             const std::function<bool(std::string_view)>& isLeft,
                             bool othersMayEnter = false);

// Removes a file that a killed run left only when it is a file (not a link) of this user's.
void RemoveLeftFile(const std::filesystem::path& file);

// Runs the work on a thread with a stack of a size of its own (8 MiB), whatever stack the program
// was given (ulimit -s), and waits for it; what the work throws is thrown here. Where no thread
// can be started, the work runs on the caller's.
void RunWithOwnStack(const std::function<void()>& work);

// Puts the finished temporary file in the target's place in one step, replacing an earlier file
// there. The reason when it cannot; on Windows a read-only or hidden earlier file is never
// replaced.
std::error_code PutInPlace(const std::filesystem::path& temporary,
                           const std::filesystem::path& target);

// The reason the entry at the target's name could not be replaced by a file renamed there from
// beside it, as PutInPlace replaces it: on POSIX systems no right to write and search its
// folder, a folder at the name, or another user's file in a folder with the sticky bit; on
// Windows a folder, a read-only or hidden file, or one another program holds open without letting
// it be replaced. None when it can be replaced, or nothing stands there yet.
std::error_code FileReplacementProblem(const std::filesystem::path& target);

// Opens an existing file (a device, a pipe, a socket) for writing, neither creating nor truncating
// it.
std::FILE* OpenForWriting(const std::filesystem::path& path, std::error_code& reason);

// Makes a write past the system's file size limit fail (a write error naming the file) instead of
// ending the program.
void FailWritesPastFileSizeLimit();

// Puts the folder's entries on the disk, so that a rename in it outlives a power cut. A folder
// that cannot be opened for it, or a file system that keeps no such order, is let be; the reason
// when the flush itself fails.
std::error_code FlushFolderToDisk(const std::filesystem::path& folder);

// Whether this process may remove the entries of the folder: its rights to write and search it on
// POSIX systems; on Windows, where a folder's read-only mark keeps none of its files, always.
bool MayEmptyFolder(const std::filesystem::path& folder);

// Puts everything written into the folder's files on the disk in one call where the system has
// one (Linux's syncfs, for the folder's whole file system), else file by file. The reason when
// the flush fails.
std::error_code FlushFolderFiles(const std::filesystem::path& folder);

// The entry's own status, a link not followed (as std::filesystem::symlink_status), whatever
// the length of its path.
std::filesystem::file_status EntryStatus(const std::filesystem::path& path,
                                         std::error_code& reason);

// Renames the file or folder to a name that is free, whatever the length of the paths.
std::error_code MoveEntry(const std::filesystem::path& from, const std::filesystem::path& to);

// Gives the folder the rights; on Windows, where a folder takes its rights from its parent's, it
// is let be.
std::error_code SetFolderRights(const std::filesystem::path& folder, std::filesystem::perms rights);

// Removes the folder with everything in it (a link in it, not what it leads to), as far as it can,
// whatever the length of its path.
void RemoveFolderTree(const std::filesystem::path& folder);

// Swaps two entries of one file system in one step, each taking the other's name (Linux's
// renameat2 with RENAME_EXCHANGE). std::errc::operation_not_supported where the system or the
// file system cannot.
std::error_code ExchangeEntries(const std::filesystem::path& a, const std::filesystem::path& b);

// What tells a file from another and from itself once changed: where it lives on its device (its
// volume and file index on Windows), its size and the time it was last written.
struct TFileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    std::int64_t Modified = 0; // in the system's own units

    bool operator==(const TFileIdentity&) const = default;
};

// A file open for reading: its descriptor, its size when it was opened (0 when the system gives
// none, as for the files of /proc, whose bytes are made as they are read) and its identity then.
struct TReadableFile {
    int Descriptor = -1;
    std::uint64_t Size = 0;
    TFileIdentity Identity;
};

// Opens the file for binary reading without waiting on it, and so that other programs may go on
// reading, writing or renaming it. A pipe, a device or a socket is refused: opened plainly, a
// pipe waits for a writer, and a device may never end. Descriptor -1, with the reason set, when
// it cannot.
TReadableFile OpenForReading(const std::filesystem::path& path, std::error_code& reason);

// One read into the buffer, made again when a signal interrupts it: the count read, 0 at the end
// of the file; 0 with the reason set when the read fails.
std::size_t ReadSome(int descriptor, std::span<char> buffer, std::error_code& reason);

// One read into the buffer from that offset of the file, as ReadSome; the file's position is not
// kept.
std::size_t ReadSomeAt(int descriptor, std::uint64_t offset, std::span<char> buffer,
                       std::error_code& reason);

void CloseFile(int descriptor);

// What a walk of a folder looks for.
enum class TEntryKind { RegularFile, Folder };

// Calls onName with the name of each entry of the folder that is not hidden (a dot name on POSIX,
// the hidden or system attribute on Windows) and leads to an entry of the kind (a symbolic link
// counts by what it leads to), in the system's order. The reason when the folder cannot be listed.
std::error_code ForEachVisibleEntry(const std::filesystem::path& folder, TEntryKind kind,
                                    const std::function<void(std::string_view)>& onName);

// Whether the character cannot stand in a file name on this system.
bool CannotStandInFileName(char c);

// How the folder's file system takes the names of its files: on POSIX systems as many bytes as it
// says (pathconf), byte by byte; on Windows 255 UTF-16 units, letter case ignored.
TFileNameRules FileNameRulesIn(const std::filesystem::path& folder);

// Whether a name that a folder's listing gave cannot be reached as a file of that folder on this
// system: on Windows one holding ':' or '\', which a Linux folder or a share seen through Wine or
// WSL may hold, and which would name a drive or another folder.
bool IsForbiddenEntryName(std::string_view name);

// Whether the path names a device by its name alone, as "NUL" or "CON.cbr" do on Windows.
bool NamesADevice(const std::filesystem::path& path);

// The time broken down in the local time zone.
std::tm LocalTime(std::time_t time);

// The date in the user's short date format: the locale's on POSIX (ISO 8601 under C, POSIX and
// C.UTF-8), the user's settings on Windows.
std::string UserShortDate(const std::tm& date);

// Puts the data written to the file on the disk itself; false when the system refuses.
bool FlushToDisk(std::FILE* file);

// Makes the stream pass "\r\n" through unchanged (Windows would otherwise add a second CR).
void SetBinaryMode(std::FILE* file);

// Whether the reason is a disk quota used up, for which std::errc has no name.
bool IsDiskQuotaExceeded(std::error_code reason);

// The reason as a portable condition (std::errc where there is one), also for the system's errors
// that the C++ library leaves unmapped.
std::error_condition ReasonCondition(std::error_code reason);

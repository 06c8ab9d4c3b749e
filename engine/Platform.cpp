// SPDX-License-Identifier: GPL-3.0-or-later

#include "Platform.h"

#include "Console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#endif

#include "FileError.h"
#include "FileReasons.h"
#include "LinkWalk.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <exception>
#include <iomanip>
#include <locale>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// A thread's stack for work whose depth the caller does not know (a library's), whatever stack
// size the program was started with.
constexpr std::size_t OwnStackSize = std::size_t{8} * 1024 * 1024;

// What a private folder's name is made from: mkdtemp fills in the X's.
constexpr const char* PrivateFolderTemplate = ".zestawnik-XXXXXX";

// The work handed to a thread of its own, and what it threw, to be thrown again on the caller's.
struct TOwnStackJob {
    const std::function<void()>* Work;
    std::exception_ptr Failure;

    void Run() {
        try {
            (*Work)();
        } catch (...) {
            Failure = std::current_exception();
        }
    }
    void Finish() const {
        if (Failure) {
            std::rethrow_exception(Failure);
        }
    }
};

} // namespace

#ifdef _WIN32

namespace {

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

DWORD AttributesOf(const std::filesystem::path& path) {
    return GetFileAttributesW(path.c_str());
}

bool Has(DWORD attributes, DWORD wanted) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & wanted) != 0;
}

// The reason of the last failed Windows call on the path, as the C library would name it where
// it can, so that the messages read as on other systems.
std::error_code LastWindowsError(const std::filesystem::path& path) {
    const DWORD error = GetLastError();
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
        return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
        // Windows opens no folder as a file and replaces none, and says only "access denied".
        if (Has(AttributesOf(path), FILE_ATTRIBUTE_DIRECTORY)) {
            return std::make_error_code(std::errc::is_a_directory);
        }
        return std::make_error_code(std::errc::permission_denied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return FileProblemError(TFileProblem::InUse);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return std::make_error_code(std::errc::file_exists);
    case ERROR_DIRECTORY:
        return std::make_error_code(std::errc::not_a_directory);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_WRITE_PROTECT:
        return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return std::make_error_code(std::errc::not_enough_memory);
    default:
        return {static_cast<int>(error), std::system_category()};
    }
}

// The C library's descriptor for the handle, which it then owns; -1 when it has none to give.
int DescriptorOf(HANDLE handle, int flags) {
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    if (descriptor < 0) {
        CloseHandle(handle);
    }
    return descriptor;
}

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

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    const std::string narrow(mode);
    return _wfopen(path.c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
}

std::FILE* CreateUnnamedFile(const std::filesystem::path&) {
    return nullptr;
}

bool NameUnnamedFile(std::FILE*, const std::filesystem::path&, std::error_code& reason) {
    reason = std::make_error_code(std::errc::operation_not_supported);
    return false;
}

namespace {

// A name the console handler removes, copied where the handler's thread can read it.
struct TRemoval {
    std::array<wchar_t, 32768> Name{};
    bool Folder = false;
    std::atomic<bool> Armed = false;
};

// The list's temporary file, the workbook's private folder and the workbook in it, and room to
// spare.
std::array<TRemoval, 4> Removals{};
std::atomic<bool> HandlerInstalled = false;

// Ctrl+C, Ctrl+Break and closing the console run this on a thread of their own; FALSE hands the
// event on to the default handler, which ends the program.
BOOL WINAPI RemoveAndEnd(DWORD) {
    // Files first: a folder goes only once it is empty.
    for (const bool folders : {false, true}) {
        for (const TRemoval& removal : Removals) {
            if (removal.Armed && removal.Folder == folders) {
                if (folders) {
                    RemoveDirectoryW(removal.Name.data());
                } else {
                    DeleteFileW(removal.Name.data());
                }
            }
        }
    }
    return FALSE;
}

void ArmRemoval(const std::filesystem::path& path, bool folder) {
    const std::wstring& name = path.native();
    const auto free =
        std::ranges::find_if(Removals, [](const TRemoval& removal) { return !removal.Armed; });
    if (free == Removals.end() || name.size() >= free->Name.size()) {
        return;
    }
    std::copy(name.begin(), name.end(), free->Name.begin());
    free->Name[name.size()] = L'\0';
    free->Folder = folder;
    free->Armed = true;
    if (!HandlerInstalled.exchange(true)) {
        SetConsoleCtrlHandler(RemoveAndEnd, TRUE);
    }
}

} // namespace

void RemoveOnInterrupt(const std::filesystem::path& file) {
    ArmRemoval(file, false);
}

std::FILE* CreateNamedFile(const std::filesystem::path& path, std::error_code& reason) {
    // Shared for deletion, so that the console handler can remove it while it is open.
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = LastWindowsError(path);
        return nullptr;
    }
    const int descriptor =
        _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    std::FILE* file = descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
    if (file == nullptr) {
        reason = LastSystemError();
        if (descriptor < 0) {
            CloseHandle(handle);
        } else {
            _close(descriptor);
        }
        DeleteFileW(path.c_str());
        return nullptr;
    }
    ArmRemoval(path, false);
    return file;
}

void ForgetOnInterrupt(const std::filesystem::path& name) {
    for (TRemoval& removal : Removals) {
        if (removal.Armed && name.native() == removal.Name.data()) {
            removal.Armed = false;
        }
    }
    if (std::ranges::none_of(Removals,
                             [](const TRemoval& removal) { return removal.Armed.load(); }) &&
        HandlerInstalled.exchange(false)) {
        SetConsoleCtrlHandler(RemoveAndEnd, FALSE);
    }
}

TPrivateFolderPlace CreatePrivateFolder(const std::filesystem::path& parent,
                                        std::error_code& reason) {
    // Windows has no mkdtemp: the X's are filled in here, until a name is free.
    const std::string_view pattern = PrivateFolderTemplate;
    const std::string_view letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(pattern);
        for (char& c : name) {
            if (c == 'X') {
                c = letters[letter(random)];
            }
        }
        const std::filesystem::path folder = parent / name;
        if (CreateDirectoryW(folder.c_str(), nullptr)) {
            ArmRemoval(folder, true);
            return {folder, folder};
        }
        reason = LastWindowsError(folder);
        if (reason != std::errc::file_exists) {
            return {};
        }
    }
    return {};
}

std::error_code RemovePrivateFolder(TPrivateFolderPlace& folder, std::string_view file) {
    if (folder.Name.empty()) {
        return {};
    }
    DeleteFileW((folder.Name / file).c_str());
    const std::error_code reason =
        RemoveDirectoryW(folder.Name.c_str()) ? std::error_code() : LastWindowsError(folder.Name);
    folder = {};
    return reason;
}

namespace {

// Whether the name leads to an entry of its own, not through a link or a junction.
bool IsOwnEntry(const std::filesystem::path& path, bool folder) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !Has(attributes, FILE_ATTRIBUTE_REPARSE_POINT) &&
           Has(attributes, FILE_ATTRIBUTE_DIRECTORY) == folder;
}

} // namespace

void RemoveLeftPrivateFolder(const std::filesystem::path& folder, std::string_view file) {
    if (!IsOwnEntry(folder, true)) {
        return;
    }
    std::error_code reason;
    for (std::filesystem::directory_iterator entry(folder, reason), end; !reason && entry != end;
         entry.increment(reason)) {
        if (entry->path().filename() != std::filesystem::path(file)) {
            return;
        }
    }
    if (!reason) {
        DeleteFileW((folder / file).c_str());
        RemoveDirectoryW(folder.c_str());
    }
}

void RemoveLeftFile(const std::filesystem::path& file) {
    if (IsOwnEntry(file, false)) {
        DeleteFileW(file.c_str());
    }
}

void RunWithOwnStack(const std::function<void()>& work) {
    TOwnStackJob job{&work, {}};
    const HANDLE thread = CreateThread(
        nullptr, OwnStackSize,
        [](void* argument) -> DWORD {
            static_cast<TOwnStackJob*>(argument)->Run();
            return 0;
        },
        &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    // Without a thread of its own the work is done on the caller's stack.
    if (thread == nullptr) {
        work();
        return;
    }
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    job.Finish();
}

std::error_code PutInPlace(const std::filesystem::path& temporary,
                           const std::filesystem::path& target) {
    // Windows would refuse a read-only file with "access denied" and replace a hidden one unseen.
    const DWORD attributes = AttributesOf(target);
    if (!Has(attributes, FILE_ATTRIBUTE_DIRECTORY)) {
        if (Has(attributes, FILE_ATTRIBUTE_READONLY)) {
            return FileProblemError(TFileProblem::ReadOnly);
        }
        if (Has(attributes, FILE_ATTRIBUTE_HIDDEN)) {
            return FileProblemError(TFileProblem::Hidden);
        }
    }
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return LastWindowsError(target);
    }
    return {};
}

std::FILE* OpenForWriting(const std::filesystem::path& path, std::error_code& reason) {
    const int descriptor = _wopen(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
    std::FILE* file = descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
    if (file == nullptr) {
        reason = LastSystemError();
        if (descriptor >= 0) {
            _close(descriptor);
        }
    }
    return file;
}

// Windows has no file size limit and no pipe signal that end a program.
void FailWritesPastFileSizeLimit() {}

void FailWritesToClosedPipes() {}

// NTFS journals its folders' entries; Windows gives no flush for a folder.
std::error_code FlushFolderToDisk(const std::filesystem::path&) {
    return {};
}

TReadableFile OpenForReading(const std::filesystem::path& path, std::error_code& reason) {
    // Shared every way, as a program that only looks at a log should open it.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = LastWindowsError(path);
        return {};
    }
    // A name such as "NUL.log" or "CON.cbr" opens a device, whatever folder it stands in.
    LARGE_INTEGER size{};
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        reason = NotRegularFileError();
    } else if (!GetFileSizeEx(handle, &size)) {
        reason = LastWindowsError(path);
    } else {
        const int descriptor = DescriptorOf(handle, _O_RDONLY | _O_BINARY);
        if (descriptor < 0) {
            reason = LastSystemError();
            return {};
        }
        return {descriptor, static_cast<std::uint64_t>(size.QuadPart)};
    }
    CloseHandle(handle);
    return {};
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

bool IsOfKind(DWORD attributes, TEntryKind kind) {
    if (attributes == INVALID_FILE_ATTRIBUTES || Has(attributes, FILE_ATTRIBUTE_DEVICE)) {
        return false;
    }
    return Has(attributes, FILE_ATTRIBUTE_DIRECTORY) == (kind == TEntryKind::Folder);
}

} // namespace

std::error_code ForEachVisibleEntry(const std::filesystem::path& folder, TEntryKind kind,
                                    const std::function<void(std::string_view)>& onName) {
    // The search below would call a file given as the folder a missing path.
    const DWORD folderAttributes = AttributesOf(folder);
    if (folderAttributes != INVALID_FILE_ATTRIBUTES &&
        !Has(folderAttributes, FILE_ATTRIBUTE_DIRECTORY)) {
        return std::make_error_code(std::errc::not_a_directory);
    }
    WIN32_FIND_DATAW entry{};
    const std::filesystem::path pattern = folder / L"*";
    const HANDLE first =
        FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                         FIND_FIRST_EX_LARGE_FETCH);
    if (first == INVALID_HANDLE_VALUE) {
        // Only a drive's root has no entries at all, not even "." and "..".
        return GetLastError() == ERROR_FILE_NOT_FOUND ? std::error_code()
                                                      : LastWindowsError(folder);
    }
    const std::unique_ptr<void, BOOL (*)(HANDLE)> search(first, &FindClose);
    do {
        const std::wstring_view name = entry.cFileName;
        if (name == L"." || name == L".." ||
            Has(entry.dwFileAttributes, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) {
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
    return GetLastError() == ERROR_NO_MORE_FILES ? std::error_code() : LastWindowsError(folder);
}

bool CannotStandInFileName(char c) {
    return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

bool NamesADevice(const std::filesystem::path& path) {
    // Windows makes the full name of a device name "\\.\NUL", "\\.\CON" and so on.
    wchar_t full[16];
    const DWORD length = GetFullPathNameW(path.c_str(), 16, full, nullptr);
    return length > 0 && length < 16 && std::wstring_view(full, length).starts_with(L"\\\\.\\");
}

bool IsTerminal(std::FILE* stream) {
    // _isatty holds for every character device, NUL too; only a console shows progress.
    DWORD mode = 0;
    return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &mode) != 0;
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

std::string UserShortDate(const std::tm& date) {
    SYSTEMTIME day{};
    day.wYear = static_cast<WORD>(date.tm_year + 1900);
    day.wMonth = static_cast<WORD>(date.tm_mon + 1);
    day.wDay = static_cast<WORD>(date.tm_mday);
    day.wDayOfWeek = static_cast<WORD>(date.tm_wday);
    wchar_t text[128];
    const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &day, nullptr,
                                       text, 128, nullptr);
    return length > 0 ? Utf8FromWide(std::wstring_view(text, static_cast<std::size_t>(length - 1)))
                      : std::string();
}

bool FlushToDisk(std::FILE* file) {
    return _commit(_fileno(file)) == 0;
}

void SetBinaryMode(std::FILE* file) {
    _setmode(_fileno(file), _O_BINARY);
}

std::vector<std::string> CommandLineArguments(int, char**) {
    int count = 0;
    const std::unique_ptr<wchar_t*, HLOCAL (*)(HLOCAL)> args(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    std::vector<std::string> arguments;
    for (int i = 0; args != nullptr && i < count; ++i) {
        arguments.push_back(Utf8FromWide(args.get()[i]));
    }
    return arguments;
}

namespace {

UINT ConsoleCodePage = 0;

void RestoreConsoleCodePage() {
    SetConsoleOutputCP(ConsoleCodePage);
}

} // namespace

void UseUtf8Console() {
    ConsoleCodePage = GetConsoleOutputCP();
    if (ConsoleCodePage != 0 && ConsoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        std::atexit(&RestoreConsoleCodePage);
    }
}

#else

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::FILE* CreateUnnamedFile(const std::filesystem::path& folder) {
#ifdef O_TMPFILE
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(descriptor, "w+b");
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

constexpr std::array<int, 3> InterruptSignals = {SIGINT, SIGTERM, SIGHUP};

// A name an interrupt removes, copied where the signal handler can read it without allocating.
struct TRemoval {
    std::array<char, PATH_MAX> Name{};
    bool Folder = false;
    volatile std::sig_atomic_t Armed = 0;
};

// The list's temporary file, the workbook's private folder and the workbook in it, and room to
// spare.
std::array<TRemoval, 4> Removals{};
std::array<struct sigaction, InterruptSignals.size()> PreviousActions{};
std::array<bool, InterruptSignals.size()> HandlerInstalled{};

extern "C" void RemoveAndEnd(int signal) {
    // Files first: a folder goes only once it is empty.
    for (const bool folders : {false, true}) {
        for (const TRemoval& removal : Removals) {
            if (removal.Armed != 0 && removal.Folder == folders) {
                if (folders) {
                    rmdir(removal.Name.data());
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

// Called with the interrupts held back.
void ArmRemoval(const std::filesystem::path& path, bool folder) {
    const std::string& name = path.native();
    const auto free =
        std::ranges::find_if(Removals, [](const TRemoval& removal) { return removal.Armed == 0; });
    if (name.size() >= PATH_MAX || free == Removals.end()) {
        return;
    }
    std::copy(name.begin(), name.end(), free->Name.begin());
    free->Name[name.size()] = '\0';
    free->Folder = folder;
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

namespace {

// Whether the two descriptions are of one file.
bool SameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Removes the file of that name in the open folder, then the folder at that name when it is still
// the open one.
std::error_code RemoveOpenFolder(int descriptor, const std::filesystem::path& folder,
                                 std::string_view file) {
    unlinkat(descriptor, std::string(file).c_str(), 0);
    struct stat open {};
    struct stat named {};
    if (fstat(descriptor, &open) != 0 || lstat(folder.c_str(), &named) != 0) {
        return LastSystemError();
    }
    if (!SameFile(open, named)) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    return rmdir(folder.c_str()) == 0 ? std::error_code() : LastSystemError();
}

} // namespace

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
    ArmRemoval(folder.Name, true);
    // Its files reached through the open folder, where /proc is there to give it a name.
    const std::string reached = "/proc/self/fd/" + std::to_string(folder.Descriptor);
    struct stat reachedStatus {};
    if (stat(reached.c_str(), &reachedStatus) == 0 && SameFile(status, reachedStatus)) {
        folder.Reached = reached;
    }
    return folder;
}

std::error_code RemovePrivateFolder(TPrivateFolderPlace& folder, std::string_view file) {
    if (folder.Descriptor < 0) {
        return {};
    }
    const std::error_code reason = RemoveOpenFolder(folder.Descriptor, folder.Name, file);
    close(folder.Descriptor);
    folder.Descriptor = -1;
    return reason;
}

namespace {

// Whether the open folder holds no entry but the file of that name.
bool HoldsOnly(int descriptor, std::string_view file) {
    const int listed = dup(descriptor);
    DIR* entries = listed < 0 ? nullptr : fdopendir(listed);
    if (entries == nullptr) {
        if (listed >= 0) {
            close(listed);
        }
        return false;
    }
    bool only = true;
    for (const dirent* entry; only && (entry = readdir(entries)) != nullptr;) {
        const std::string_view name = entry->d_name;
        only = name == "." || name == ".." || name == file;
    }
    closedir(entries);
    return only;
}

} // namespace

void RemoveLeftPrivateFolder(const std::filesystem::path& folder, std::string_view file) {
    // Opened without following a link, so that a name swapped for one removes nothing elsewhere.
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && status.st_uid == geteuid() &&
        (status.st_mode & (S_IRWXG | S_IRWXO)) == 0 && HoldsOnly(descriptor, file)) {
        RemoveOpenFolder(descriptor, folder, file);
    }
    close(descriptor);
}

void RemoveLeftFile(const std::filesystem::path& file) {
    struct stat status {};
    if (lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == geteuid()) {
        unlink(file.c_str());
    }
}

void RunWithOwnStack(const std::function<void()>& work) {
    TOwnStackJob job{&work, {}};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, OwnStackSize);
    pthread_t thread{};
    const int started = pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            static_cast<TOwnStackJob*>(argument)->Run();
            return nullptr;
        },
        &job);
    pthread_attr_destroy(&attributes);
    // Without a thread of its own the work is done on the caller's stack, as before.
    if (started != 0) {
        work();
        return;
    }
    pthread_join(thread, nullptr);
    job.Finish();
}

std::error_code PutInPlace(const std::filesystem::path& temporary,
                           const std::filesystem::path& target) {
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
        return fcntl(own, F_DUPFD_CLOEXEC, 0);
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::copy(path.native().begin(), path.native().end(), address.sun_path);
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor >= 0 &&
        connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

} // namespace

std::FILE* OpenForWriting(const std::filesystem::path& path, std::error_code& reason) {
    int descriptor = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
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

void FailWritesPastFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void FailWritesToClosedPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

std::error_code FlushFolderToDisk(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return {};
    }
    std::error_code reason;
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

bool NamesADevice(const std::filesystem::path&) {
    return false;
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

namespace {

// The locale that writes dates, found as the C library finds it: LC_ALL, then LC_TIME, then LANG.
std::string DateLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

} // namespace

std::string UserShortDate(const std::tm& date) {
    std::ostringstream text;
    const std::string name = DateLocaleName();
    // The C locale's short date is month first with a two-digit year ("12/21/26"), which a Pole
    // reads as the 12th of May: there, and where the locale named is not on the system (the C
    // library falls back on C), the date is ISO 8601.
    if (name != "C" && name != "POSIX" && !name.starts_with("C.")) {
        try {
            text.imbue(std::locale(name));
            text << std::put_time(&date, "%x");
            return text.str();
        } catch (const std::runtime_error&) {
            // Not on the system: as under C.
        }
    }
    text << std::put_time(&date, "%Y-%m-%d");
    return text.str();
}

bool FlushToDisk(std::FILE* file) {
    return fsync(fileno(file)) == 0;
}

void SetBinaryMode(std::FILE*) {}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

void UseUtf8Console() {}

bool IsDiskQuotaExceeded(std::error_code reason) {
    return reason.default_error_condition() ==
           std::error_condition(EDQUOT, std::generic_category());
}

std::error_condition ReasonCondition(std::error_code reason) {
    return reason.default_error_condition();
}

#endif

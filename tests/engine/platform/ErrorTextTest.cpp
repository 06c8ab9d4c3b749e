// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorText.h"
#include "FileError.h"
#include "FileReasons.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>
#include <new>
#include <stdexcept>
#include <string_view>

namespace {

// These tests pin the exact Polish wording shown for failures. ReasonText turns an error code into
// a short lower-case phrase, and FailureText turns a caught exception into a whole sentence. The
// first test walks a table of codes from the generic category, the system category and the
// program's own errors, with further rows chosen by platform. The second checks that a code
// without a translation falls back to its category's own message, and the third covers exceptions.
struct TReasonCase {
    const char* Name;
    std::error_code Reason;
    std::string_view Expected;
};

// The value is read as an errno constant on every platform because the generic category is used.
// On Windows the system category numbers errors differently: 5 is EIO here but ERROR_ACCESS_DENIED
// there, so the two kinds of row cannot be swapped.
std::error_code Errno(int value) {
    return {value, std::generic_category()};
}

} // namespace

TEST(ErrorText, TheErrorsAUserMeetsArePolishWhateverTheirCategory) {
    // Different codes may share one text, as EACCES and EPERM do, while near neighbours such as
    // EMFILE and ENFILE must stay apart. A new translation needs a row here, placed under the
    // right platform branch if its constant exists only there.
    const TReasonCase cases[] = {
        {"ENOENT", Errno(ENOENT), "nie ma takiego pliku ani katalogu"},
        {"EACCES", Errno(EACCES), "brak uprawnień"},
        {"EPERM", Errno(EPERM), "brak uprawnień"},
        {"ENOSPC", Errno(ENOSPC), "brak miejsca na dysku"},
        {"EROFS", Errno(EROFS), "system plików tylko do odczytu"},
        {"EISDIR", Errno(EISDIR), "jest katalogiem"},
        {"ENOTDIR", Errno(ENOTDIR), "nie jest katalogiem"},
        {"ENOTEMPTY", Errno(ENOTEMPTY), "katalog nie jest pusty"},
        {"EEXIST", Errno(EEXIST), "plik już istnieje"},
        {"EIO", Errno(EIO), "błąd wejścia-wyjścia"},
        {"EMFILE", Errno(EMFILE), "za dużo otwartych plików"},
        {"ENFILE", Errno(ENFILE), "za dużo otwartych plików w systemie"},
        {"ENAMETOOLONG", Errno(ENAMETOOLONG), "za długa nazwa"},
        {"ELOOP", Errno(ELOOP), "za dużo poziomów dowiązań symbolicznych"},
        {"EFBIG", Errno(EFBIG), "plik jest za duży"},
        {"EBUSY", Errno(EBUSY), "plik lub urządzenie jest zajęte"},
        {"ENOMEM", Errno(ENOMEM), "brak pamięci"},
        {"EPIPE", Errno(EPIPE), "odbiorca zamknął potok"},
        {"ECONNREFUSED", Errno(ECONNREFUSED), "połączenie odrzucone"},
        {"ECONNRESET", Errno(ECONNRESET), "połączenie zerwane"},
        {"EBADF", Errno(EBADF), "plik nie jest otwarty"},
        {"ENXIO", Errno(ENXIO), "nie ma takiego urządzenia ani adresu"},
        {"EAGAIN", Errno(EAGAIN), "zasób chwilowo niedostępny"},
        // The file system's calls give their reasons in the system's category.
        {"ENOENT as a system error",
         {ENOENT, std::system_category()},
         "nie ma takiego pliku ani katalogu"},
        {"the program's own reason", NotRegularFileError(), "nie jest zwykłym plikiem"},
#ifdef _WIN32
        {"ERROR_FILE_NOT_FOUND",
         {ERROR_FILE_NOT_FOUND, std::system_category()},
         "nie ma takiego pliku ani katalogu"},
        {"ERROR_PATH_NOT_FOUND",
         {ERROR_PATH_NOT_FOUND, std::system_category()},
         "nie ma takiego pliku ani katalogu"},
        {"ERROR_ACCESS_DENIED", {ERROR_ACCESS_DENIED, std::system_category()}, "brak uprawnień"},
        {"ERROR_DISK_FULL", {ERROR_DISK_FULL, std::system_category()}, "brak miejsca na dysku"},
        {"ERROR_HANDLE_DISK_FULL",
         {ERROR_HANDLE_DISK_FULL, std::system_category()},
         "brak miejsca na dysku"},
        {"ERROR_DISK_QUOTA_EXCEEDED",
         {1295, std::system_category()},
         "przekroczony przydział miejsca na dysku"},
        {"ERROR_WRITE_PROTECT",
         {ERROR_WRITE_PROTECT, std::system_category()},
         "system plików tylko do odczytu"},
        {"ERROR_DIRECTORY", {ERROR_DIRECTORY, std::system_category()}, "nie jest katalogiem"},
        {"ERROR_CRC", {ERROR_CRC, std::system_category()}, "błąd wejścia-wyjścia"},
        {"ERROR_READ_FAULT", {ERROR_READ_FAULT, std::system_category()}, "błąd wejścia-wyjścia"},
        {"ERROR_TOO_MANY_OPEN_FILES",
         {ERROR_TOO_MANY_OPEN_FILES, std::system_category()},
         "za dużo otwartych plików"},
        {"ERROR_FILENAME_EXCED_RANGE",
         {ERROR_FILENAME_EXCED_RANGE, std::system_category()},
         "za długa nazwa"},
        {"ERROR_CANT_RESOLVE_FILENAME",
         {ERROR_CANT_RESOLVE_FILENAME, std::system_category()},
         "za dużo poziomów dowiązań symbolicznych"},
        {"ERROR_FILE_TOO_LARGE",
         {ERROR_FILE_TOO_LARGE, std::system_category()},
         "plik jest za duży"},
        {"ERROR_SHARING_VIOLATION",
         {ERROR_SHARING_VIOLATION, std::system_category()},
         "plik lub urządzenie jest zajęte"},
        {"ERROR_NOT_ENOUGH_MEMORY",
         {ERROR_NOT_ENOUGH_MEMORY, std::system_category()},
         "brak pamięci"},
#else
        {"EDQUOT", Errno(EDQUOT), "przekroczony przydział miejsca na dysku"},
#endif
    };
    for (const TReasonCase& c : cases) {
        // The rows differ only in data, so the trace is what tells which one failed. EXPECT_EQ
        // lets the loop go on, and one run reports every wrong text.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ReasonText(c.Reason), c.Expected);
    }
}

// An untranslated code must reach the user unchanged rather than as an empty or general phrase.
TEST(ErrorText, AnyOtherErrorKeepsTheSystemsText) {
    // EXDEV is a genuine errno value that has no Polish text, and 98765 stands for a number
    // outside the known ones. If EXDEV is ever translated, this list needs another code in its
    // place.
    for (const std::error_code reason : {Errno(EXDEV), Errno(98765)}) {
        SCOPED_TRACE(reason.value());
        // Without this check, two empty strings would satisfy the comparison that follows.
        EXPECT_FALSE(reason.message().empty());
        EXPECT_EQ(ReasonText(reason), reason.message());
    }
}

// The text of std::bad_alloc::what() is left to the standard library, so FailureText has to supply
// its own sentence. Any other exception already carries a finished message, here one that ends
// with a reason worded as ReasonText words it, and that must come through untouched.
TEST(ErrorText, MemoryRunningOutIsNamedAndOtherFailuresKeepTheirMessage) {
    EXPECT_EQ(FailureText(std::bad_alloc()), "Brak pamięci.");
    EXPECT_EQ(FailureText(std::runtime_error("Nie można zapisać pliku x: brak uprawnień.")),
              "Nie można zapisać pliku x: brak uprawnień.");
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorText.h"

#include "FileError.h"
#include "FileReasons.h"
#include "Platform.h"
#include "Utf8Path.h"

#include <new>
#include <string_view>

namespace {

// Turns a caught exception into the Polish text the user reads. FailureText takes a TFileError
// apart into operation, path, cause and aftermath, and asks ReasonText for the cause when the
// error carries no predicate. ReasonText looks the code up in a fixed table and otherwise leaves
// the wording to the code's own category.
struct TReasonText {
    std::errc Condition;
    std::string_view Text;
};

// Compared as conditions, so that one row serves an errno value and the system's own error code
// (a Windows error) that stands for the same thing.
constexpr TReasonText Reasons[] = {
    {std::errc::no_such_file_or_directory, "nie ma takiego pliku ani katalogu"},
    {std::errc::permission_denied, "brak uprawnień"},
    {std::errc::operation_not_permitted, "brak uprawnień"},
    {std::errc::no_space_on_device, "brak miejsca na dysku"},
    {std::errc::read_only_file_system, "system plików tylko do odczytu"},
    {std::errc::is_a_directory, "jest katalogiem"},
    {std::errc::not_a_directory, "nie jest katalogiem"},
    {std::errc::directory_not_empty, "katalog nie jest pusty"},
    {std::errc::file_exists, "plik już istnieje"},
    {std::errc::io_error, "błąd wejścia-wyjścia"},
    {std::errc::too_many_files_open, "za dużo otwartych plików"},
    {std::errc::too_many_files_open_in_system, "za dużo otwartych plików w systemie"},
    {std::errc::filename_too_long, "za długa nazwa"},
    {std::errc::too_many_symbolic_link_levels, "za dużo poziomów dowiązań symbolicznych"},
    {std::errc::file_too_large, "plik jest za duży"},
    {std::errc::device_or_resource_busy, "plik lub urządzenie jest zajęte"},
    {std::errc::text_file_busy, "plik lub urządzenie jest zajęte"},
    {std::errc::not_enough_memory, "brak pamięci"},
    {std::errc::broken_pipe, "odbiorca zamknął potok"},
    {std::errc::connection_refused, "połączenie odrzucone"},
    {std::errc::connection_reset, "połączenie zerwane"},
    {std::errc::bad_file_descriptor, "plik nie jest otwarty"},
    {std::errc::no_such_device_or_address, "nie ma takiego urządzenia ani adresu"},
    {std::errc::resource_unavailable_try_again, "zasób chwilowo niedostępny"},
};

} // namespace

std::string ReasonText(std::error_code reason) {
    // Tested ahead of the table because std::errc has no condition for an exceeded quota, so no
    // row could stand for it.
    if (IsDiskQuotaExceeded(reason)) {
        return "przekroczony przydział miejsca na dysku";
    }
    const std::error_condition condition = ReasonCondition(reason);
    for (const TReasonText& row : Reasons) {
        if (condition == row.Condition) {
            return std::string(row.Text);
        }
    }
    // A reason without a row speaks through its category's message, as the Polish ones of
    // TFileProblem can.
    return reason.message();
}

std::string FailureText(const std::exception& failure) {
    if (const auto* file = dynamic_cast<const TFileError*>(&failure)) {
        std::string text = file->Operation();
        text += ' ';
        text += PathToUtf8(file->Path());
        // A reason that says what became of the file goes on its sentence.
        if (!file->Predicate().empty()) {
            text += " " + file->Predicate();
        } else {
            // This one reason is a verb phrase that continues the sentence after the path, so it
            // takes no colon; others read like "Nie można zapisać pliku X: brak uprawnień."
            text += file->code() == FileProblemError(TFileProblem::ChangedDuringCheck) ? " " : ": ";
            text += ReasonText(file->code());
        }
        // A system message may bring its own full stop, which must not be doubled. The text holds
        // at least the space added above, so back() is valid.
        if (text.back() != '.') {
            text += '.';
        }
        if (!file->Afterwards().empty()) {
            text += ' ';
            text += file->Afterwards();
        }
        return text;
    }
    // The standard leaves the wording of what() for bad_alloc to the library, so a fixed Polish
    // text is given instead.
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        return "Brak pamięci.";
    }
    // Other exceptions are passed on word for word, with no full stop added.
    return failure.what();
}

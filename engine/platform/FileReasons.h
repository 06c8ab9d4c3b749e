// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>
#include <system_error>

// The operation a failure to write a file names.
inline constexpr std::string_view CannotWriteFile = "Nie można zapisać pliku";

// The reason of the last failed C library call.
std::error_code LastSystemError();

// Reasons of the program's own, in Polish like the rest of its messages, for what the system
// reports with no fitting error of its own.
enum class TFileProblem {
    NotRegularFile = 1, // a log name that leads to a pipe, a device or a socket
    ListIsALog,         // a list file that is one of the logs the run reads
    InUse,              // another program holds the file open and shares it with no one
    ReadOnly,           // an earlier list that may not be replaced
    Hidden,             // an earlier list that is hidden, so the user would not see it replaced
    ForbiddenName,      // a name Windows cannot open ("?", "<", ">" from a share or WSL)
    OthersFolder,       // a folder to be replaced that another user owns
    ForeignFiles,       // a folder to be replaced that holds files the program did not write
    ChangedDuringCheck, // a log that is no longer the file the check read: said as a sentence
};
std::error_code FileProblemError(TFileProblem problem);

// "nie jest zwykłym plikiem".
std::error_code NotRegularFileError();

// "to jeden z czytanych logów".
std::error_code ListIsALogError();

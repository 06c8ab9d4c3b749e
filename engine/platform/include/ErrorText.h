// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>
#include <string>
#include <system_error>

// The reason of a failure as the user reads it: the program's own Polish text for the errors a
// user meets with files and folders ("nie ma takiego pliku ani katalogu", "brak uprawnień", ...),
// whatever the system's language; the system's text for any other.
std::string ReasonText(std::error_code reason);

// The message of a failure that ended a run, where it is shown: a file's failure in Polish ("Nie
// można otworzyć pliku X: brak uprawnień."), "Brak pamięci." when memory ran out, what() else.
std::string FailureText(const std::exception& failure);

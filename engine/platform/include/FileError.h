// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// A failed file operation: what was being done, to which path, and the system's reason (or the
// program's own, FileReasons.h), with what had been done before it when that matters. The front
// end shows it in Polish (FailureText): "Nie można otworzyć pliku /logi/a.log: nie ma takiego
// pliku ani katalogu."
class TFileError : public std::system_error {
public:
    TFileError(std::string_view operation, const std::filesystem::path& path,
               std::error_code reason);
    // A failure told as a sentence of its own about the path, the subject before it and the
    // predicate after it: "Katalog /zawody/raporty zawiera pliki, …".
    TFileError(std::string_view subject, const std::filesystem::path& path,
               std::string_view predicate, std::error_code reason);
    // The failure, followed by a sentence about what was done before it.
    TFileError(const TFileError& failure, std::string_view afterwards);

    // "Nie można otworzyć pliku", and so on.
    const std::string& Operation() const { return FailedOperation; }
    const std::filesystem::path& Path() const { return FailedPath; }
    // What a sentence of its own says after the path, in place of the reason; empty for others.
    const std::string& Predicate() const { return Told; }
    // Sentences said after the failure; empty when there are none.
    const std::string& Afterwards() const { return Sentences; }

private:
    std::string FailedOperation;
    std::filesystem::path FailedPath;
    std::string Told;
    std::string Sentences;
};

// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileError.h"

#include "Utf8Path.h"

// Builds file errors that carry a ready message for what() and also keep the operation and path
// apart, so that a sentence can be composed from them later.
TFileError::TFileError(std::string_view operation, const std::filesystem::path& path,
                       std::error_code reason)
    : std::system_error(reason, std::string(operation) + ' ' + PathToUtf8(path)),
      FailedOperation(operation), FailedPath(path) {}

TFileError::TFileError(std::string_view subject, const std::filesystem::path& path,
                       std::string_view predicate, std::error_code reason)
    : TFileError(subject, path, reason) {
    Told = predicate;
}

TFileError::TFileError(const TFileError& failure, std::string_view afterwards)
    : TFileError(failure) {
    // Copying an error again with more text appends to the earlier sentences, parted by one space.
    Sentences += Sentences.empty() ? "" : " ";
    Sentences += afterwards;
}

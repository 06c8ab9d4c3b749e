// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileError.h"

#include "ErrorText.h"
#include "Utf8Path.h"

#include <cerrno>
#include <string>

namespace {

// Gives "operation path: reason." with exactly one full stop, since a reason may already end in
// one. The text is never empty at the back() call, as ": " has been appended by then.
std::string Message(std::string_view operation, const std::filesystem::path& path,
                    std::error_code reason) {
    std::string text(operation);
    text += ' ';
    text += PathToUtf8(path);
    text += ": ";
    text += ReasonText(reason);
    if (text.back() != '.') {
        text += '.';
    }
    return text;
}

// Lets the program's own reasons travel as std::error_code beside the system's, so callers handle
// both alike.
class TFileProblemCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "zestawnik"; }
    std::string message(int problem) const override {
        switch (static_cast<TFileProblem>(problem)) {
        case TFileProblem::ListIsALog:
            return "to jeden z czytanych logów";
        case TFileProblem::InUse:
            return "plik jest otwarty w innym programie";
        case TFileProblem::ReadOnly:
            return "plik jest tylko do odczytu";
        case TFileProblem::Hidden:
            return "plik jest ukryty";
        case TFileProblem::NotRegularFile:
            // Leaves the switch for the return below it, which also answers for a number outside
            // the enumeration.
            break;
        }
        return "nie jest zwykłym plikiem";
    }
};

} // namespace

TFileError::TFileError(std::string_view operation, const std::filesystem::path& path,
                       std::error_code reason)
    : std::runtime_error(Message(operation, path, reason)) {}

// The earlier message is kept whole and already ends in a full stop, so the added text reads as
// its next sentence.
TFileError::TFileError(const TFileError& failure, std::string_view done)
    : std::runtime_error(std::string(failure.what()) + ' ' + std::string(done)) {}

// Call it straight after the failed call, before anything else can change errno.
std::error_code LastSystemError() {
    return {errno, std::generic_category()};
}

std::error_code FileProblemError(TFileProblem problem) {
    // An error code holds only a pointer to its category, and categories compare by address, so
    // one static object serves every code.
    static const TFileProblemCategory category;
    return {static_cast<int>(problem), category};
}

std::error_code NotRegularFileError() {
    return FileProblemError(TFileProblem::NotRegularFile);
}

std::error_code ListIsALogError() {
    return FileProblemError(TFileProblem::ListIsALog);
}

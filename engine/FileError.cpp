#include "FileError.h"

#include "ErrorText.h"

#include <cerrno>
#include <string>

namespace {

std::string Message(std::string_view operation, const std::filesystem::path& path,
                    std::error_code reason) {
    std::string text(operation);
    text += ' ';
    text += path.string();
    text += ": ";
    text += ReasonText(reason);
    if (text.back() != '.') {
        text += '.';
    }
    return text;
}

// The program's own reasons, in Polish like the rest of its messages.
enum TOwnReason { orNotRegularFile = 1, orListIsALog = 2 };

class TOwnReasonCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "zestawnik"; }
    std::string message(int reason) const override {
        return reason == orListIsALog ? "to jeden z czytanych logów" : "nie jest zwykłym plikiem";
    }
};

const TOwnReasonCategory OwnReasons;

} // namespace

TFileError::TFileError(std::string_view operation, const std::filesystem::path& path,
                       std::error_code reason)
    : std::runtime_error(Message(operation, path, reason)) {}

TFileError::TFileError(const TFileError& failure, std::string_view done)
    : std::runtime_error(std::string(failure.what()) + ' ' + std::string(done)) {}

std::error_code LastSystemError() {
    return {errno, std::generic_category()};
}

std::error_code NotRegularFileError() {
    return {orNotRegularFile, OwnReasons};
}

std::error_code ListIsALogError() {
    return {orListIsALog, OwnReasons};
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileReasons.h"

#include <cerrno>
#include <string>

namespace {

// Gives the program's own file problems an error category, so that they travel as std::error_code
// just as errno values do. FileProblemError pairs a problem's number with the category, whose
// message turns it back into Polish text.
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
        case TFileProblem::ForbiddenName:
            return "nazwa niedozwolona w Windows";
        case TFileProblem::OthersFolder:
            return "katalog należy do innego użytkownika";
        case TFileProblem::ForeignFiles:
            return "zawiera pliki, których program nie zapisał";
        case TFileProblem::ChangedDuringCheck:
            return "zmienił się w trakcie kontroli";
        // Leaves the switch for the return below it, which also answers for a number that matches
        // no enumerator.
        case TFileProblem::NotRegularFile:
            break;
        }
        return "nie jest zwykłym plikiem";
    }
};

} // namespace

std::error_code LastSystemError() {
    // Call it straight after the failure, since a later library call may overwrite errno.
    return {errno, std::generic_category()};
}

std::error_code FileProblemError(TFileProblem problem) {
    // Error codes compare categories by address, so every code must point to this one object for
    // == to work.
    static const TFileProblemCategory category;
    return {static_cast<int>(problem), category};
}

std::error_code NotRegularFileError() {
    return FileProblemError(TFileProblem::NotRegularFile);
}

std::error_code ListIsALogError() {
    return FileProblemError(TFileProblem::ListIsALog);
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "RunFailure.h"

#include "FileError.h"

std::string RunFailure(TRunHost& host, const TListTarget& target) {
    try {
        RunList(host, target);
    } catch (const TFileError& failure) {
        return failure.what();
    }
    return "";
}

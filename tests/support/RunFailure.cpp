// SPDX-License-Identifier: GPL-3.0-or-later

#include "RunFailure.h"

#include "ErrorText.h"
#include "FileError.h"

// Turns a TFileError thrown by RunList into its message; other exceptions pass through to the
// caller, from both overloads.
std::string RunFailure(const TRunRequest& request, TRunProgress& progress) {
    try {
        RunList(request, progress);
    } catch (const TFileError& failure) {
        return FailureText(failure);
    }
    return "";
}

std::string RunFailure(const TRunRequest& request) {
    TRunProgress none;
    return RunFailure(request, none);
}

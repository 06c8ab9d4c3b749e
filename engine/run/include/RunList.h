// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RunProgress.h"
#include "RunRequest.h"
#include "RunResult.h"

#include <exception>

// Reads every log of the request's folder and writes the participant list, and the workbook when
// the target asks for one, telling the progress how far it has got; returns what the completion
// message and the report need. The run shows nothing itself. A file that cannot be listed, read
// or written throws TFileError, and an earlier list file stays as it was. Every target is checked
// before any log is read, and every output made whole before the first is put in place: then the
// workbook, the list and the check's files, one after another (and after them a list on standard
// output, a device or a pipe); a failure on the way says which were in place already.
// A stop asked for in the request stops it as a failure would, throwing TRunStopped.
// What RunList throws when it stops as its request asked, before it put any file in place.
class TRunStopped : public std::exception {
public:
    const char* what() const noexcept override { return "run stopped"; }
};

TRunResult RunList(const TRunRequest& request, TRunProgress& progress);

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Remark.h"

#include <filesystem>

// The remark's kind for a file of the folder not read for its name, by what its first line that
// is not blank says it holds: a Cabrillo log ("START-OF-LOG:"), an EDI log ("[REG1TEST;1]"), or
// anything else. Only the file's start is read; a file that cannot be read is no log to the
// report, since the run never meant to read it.
TRemarkKind SkippedFileKind(const std::filesystem::path& file);

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ContestFolder.h"

#include <filesystem>
#include <string>
#include <vector>

// A folder whose logs make the check quote many lines, or long ones, to measure the memory of a
// whole run with the check against what its QSO lines allow.
struct TMemoryShape {
    std::string Name;
    std::string Says; // what it holds, for the table
};

// The shapes, by name: 10 M lines in 1,000 logs (a contest as ContestFolder writes one), in one
// log, in two logs, a million identical lines, 300 lines of 1 MiB.
const std::vector<TMemoryShape>& MemoryShapes();

// Writes the shape's logs into the empty or missing folder; the same seed writes the same bytes.
TContestWritten WriteMemoryFolder(const std::filesystem::path& folder, const std::string& shape,
                                  std::uint64_t seed);

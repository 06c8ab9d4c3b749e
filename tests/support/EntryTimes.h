// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <filesystem>

// Puts the last change of the file or folder (not what a link at its name leads to) that long
// back from now, as a leftover of a run long gone has it.
void MakeOlder(const std::filesystem::path& entry, std::chrono::hours age);

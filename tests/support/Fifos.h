// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <system_error>

// Named pipes (FIFOs) for tests, on the systems that have them.

// Makes a named pipe of that name; the reason when it cannot, as where the system has none.
std::error_code MakeFifo(const std::filesystem::path& path);

// Opens the pipe for writing without waiting, and closes it again: a reader waiting on it goes
// on, and reads its end. False when no one had it open for reading.
bool WakeFifoReader(const std::filesystem::path& path);

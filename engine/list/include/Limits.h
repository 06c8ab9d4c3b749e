// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

// The run's two limits, which the report names as they are.

// Only the first this many bytes of a log's line are scanned: no real log line comes near it, and
// a line of a file that is no log at all cannot fill the memory.
inline constexpr std::size_t LineScanLimit = std::size_t{1} << 20;

// A longer value widens its column only this far: one stray value (a file that is no log, say)
// must not widen every row of the list. Its own row is laid out around it.
inline constexpr std::size_t MaxColumnWidth = 255;

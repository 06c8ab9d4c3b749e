// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListOptions.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// How a fuzz input reads: two bytes of list options (and whether the logs are named as EDI logs),
// one byte that separates the logs, one byte that steers how each log is cut into chunks, then the
// logs' bytes, split at the separator.
struct TFuzzInput {
    TListOptions Options;
    bool EdiNames = false;
    std::uint8_t ChunkSeed = 0;
    std::vector<std::string_view> Logs;
};

// At most this many logs are taken from one input; the rest of its bytes go to the last one.
inline constexpr std::size_t MaxFuzzLogs = 12;

// Returns false when the input is too short to hold the four leading bytes.
bool ParseFuzzInput(const std::uint8_t* data, std::size_t size, TFuzzInput& input);

// Whether the list writes every line in the same length: the address not written, or in columns.
bool LinesHaveOneLength(const TListOptions& options);

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

// What a generated contest folder holds: small logs, whose QSO counts vary by a quarter around
// the given mean, large logs of exactly the given count, and some files that are not logs; the
// logs are Cabrillo logs, or EDI logs of one band each.
struct TFolderShape {
    std::size_t SmallLogs = 0;
    std::size_t SmallLogQsos = 0;
    std::size_t LargeLogs = 0;
    std::size_t LargeLogQsos = 0;
    std::size_t OtherFiles = 3;
    bool Edi = false;
};

// Writes a folder of invented Cabrillo 2 and 3 logs, or EDI logs (call signs with the Q prefix,
// CR LF and LF line ends) into the empty or missing folder. The same seed writes the same bytes.
// Returns the number of bytes written into logs.
std::uint64_t WriteSyntheticFolder(const std::filesystem::path& folder, const TFolderShape& shape,
                                   std::uint64_t seed);

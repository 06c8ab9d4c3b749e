// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the completion message says of the check.
struct TCheckSummary {
    std::size_t Logs = 0; // checked logs
    std::size_t Qsos = 0; // their QSO lines
    std::size_t Confirmed = 0;
    std::size_t NotInLog = 0;
    std::size_t BustedCall = 0;
    std::size_t Unique = 0;
    struct TOffset {
        // The log's call, and its band in brackets where its station has several checked logs.
        std::string CallSign{};
        std::int32_t Minutes = 0;
        bool operator==(const TOffset&) const = default;
    };
    std::vector<TOffset> Offsets{}; // the logs whose clock was off, in the listing's order
    // Logs with QSO lines, none of which the check could read, by their file names.
    std::vector<std::string> UnreadLogs{};

    bool operator==(const TCheckSummary&) const = default;
};

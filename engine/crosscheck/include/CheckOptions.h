// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// How the logs are checked against each other.
struct TCheckOptions {
    // Minutes after which the same station counts again on a band and mode; none: only once.
    std::optional<int> RepeatMinutes;
    // How far apart two logs' times of one QSO may be, in minutes.
    int WindowMinutes = 3;
    // Whether QSOs match whatever modes the two logs give.
    bool AnyMode = false;
    // The contest's first and last minute (minutes since 1970-01-01 UTC, both included).
    struct TPeriod {
        std::int32_t From = 0;
        std::int32_t To = 0;
    };
    std::optional<TPeriod> Period;
};

// The last year of the moments MinuteOfMoment counts: every minute of the years from 0001 to it
// fits in its count.
inline constexpr int LastMomentYear = 6052;

// The minutes since 1970-01-01 00:00 of a moment written "YYYY-MM-DDTHH:MM" (or with a space for
// the T), as the contest's period is given; empty when it is not a real date and time, or its year
// is past LastMomentYear.
std::optional<std::int32_t> MinuteOfMoment(std::string_view moment);

// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckOptions.h"

#include "QsoLine.h"

#include <charconv>

// Turns a 16-character moment, "2024-05-01T12:30" or the same with a space for the T, into the
// minute MinuteOf gives; another shape, text MinuteOf refuses or a year past LastMomentYear gives
// nothing.
std::optional<std::int32_t> MinuteOfMoment(std::string_view moment) {
    if (moment.size() != 16 || (moment[10] != 'T' && moment[10] != ' ') || moment[13] != ':') {
        return std::nullopt;
    }
    const std::optional<std::int32_t> minute = MinuteOf(moment.substr(0, 10), moment.substr(11));
    if (!minute) {
        return std::nullopt;
    }
    // A real date: its year is four digits.
    int year = 0;
    std::from_chars(moment.data(), moment.data() + 4, year);
    if (year > LastMomentYear) {
        return std::nullopt;
    }
    return minute;
}

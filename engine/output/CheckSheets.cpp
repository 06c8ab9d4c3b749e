// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckSheets.h"

std::uint64_t PercentTenths(std::size_t part, std::size_t whole) {
    if (whole == 0) {
        return 0;
    }
    // In whole numbers only, so that a half is always rounded up.
    return (std::uint64_t{part} * 2000 + whole) / (2 * std::uint64_t{whole});
}

std::string PercentText(std::size_t part, std::size_t whole) {
    const std::uint64_t tenths = PercentTenths(part, whole);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The count with the word in the Polish form for it: one for 1, few for 2 to 4 (but 12 to 14, and
// so on for 22 to 24...), many for the rest.
std::string CountedWord(std::size_t count, std::string_view one, std::string_view few,
                        std::string_view many);

// The count with the Polish plural of "log": "1 log", "2 logi", "5 logów".
std::string LogCount(std::size_t count);

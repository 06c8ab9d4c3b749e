// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string_view>

// Whether the token has the shape of a call sign: only letters, digits and '/', with at least one
// letter and one digit.
bool LooksLikeCall(std::string_view token);

// Whether the token is a Maidenhead locator: two letters A-R, two digits, perhaps two letters A-X
// (any letter case).
bool IsLocator(std::string_view token);

// The upper-cased call's base call: its longest '/'-separated part holding a letter and a digit
// that is not a portable or power suffix (the first of equally long ones); the whole call when no
// part qualifies. "SP/DL1ABC/P" gives "DL1ABC".
std::string_view BaseCall(std::string_view call);

// The Levenshtein distance of the two texts when it is at most the limit, else limit + 1.
std::size_t EditDistanceUpTo(std::string_view a, std::string_view b, std::size_t limit);

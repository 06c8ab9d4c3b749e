// SPDX-License-Identifier: GPL-3.0-or-later

#include "CallSign.h"

#include "TextHelpers.h"

#include <algorithm>
#include <array>

namespace {

// Recognises call signs and locators, cuts a call down to its base and measures how far two texts
// are apart. The functions keep no state and test letters and digits by ASCII range, whatever the
// locale. BaseCall returns a view into its argument, so the result lives no longer than that text.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool HasLetterAndDigit(std::string_view part) {
    return std::any_of(part.begin(), part.end(), IsLetter) &&
           std::any_of(part.begin(), part.end(), IsDigit);
}

bool IsKnownSuffix(std::string_view part) {
    return part == "P" || part == "M" || part == "MM" || part == "AM" || part == "QRP";
}

} // namespace

bool LooksLikeCall(std::string_view token) {
    return HasLetterAndDigit(token) && std::all_of(token.begin(), token.end(), [](char c) {
               return IsLetter(c) || IsDigit(c) || c == '/';
           });
}

bool IsLocator(std::string_view token) {
    if (token.size() != 4 && token.size() != 6) {
        return false;
    }
    // The length check above must come first: it keeps each index used here within the token.
    const auto letterUpTo = [&](std::size_t i, char last) {
        const char c = UpperAscii(token[i]);
        return c >= 'A' && c <= last;
    };
    return letterUpTo(0, 'R') && letterUpTo(1, 'R') && IsDigit(token[2]) && IsDigit(token[3]) &&
           (token.size() == 4 || (letterUpTo(4, 'X') && letterUpTo(5, 'X')));
}

std::string_view BaseCall(std::string_view call) {
    std::string_view best;
    std::size_t start = 0;
    // The bound is inclusive so that the empty part after a closing slash ends the loop normally:
    // start then becomes size + 1.
    while (start <= call.size()) {
        const std::size_t slash = std::min(call.find('/', start), call.size());
        const std::string_view part = call.substr(start, slash - start);
        // The strict comparison keeps the first of equally long parts. In "SP/DL1ABC/P", "SP" and
        // "P" have no digit, so "DL1ABC" stays.
        if (part.size() > best.size() && HasLetterAndDigit(part) && !IsKnownSuffix(part)) {
            best = part;
        }
        start = slash + 1;
    }
    return best.empty() ? call : best;
}

std::size_t EditDistanceUpTo(std::string_view a, std::string_view b, std::size_t limit) {
    const std::size_t beyond = limit + 1;
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) {
        return beyond;
    }
    // Call signs are short: two rows of a fixed size do, and longer texts are never close.
    constexpr std::size_t Longest = 31;
    if (b.size() > Longest) {
        return a == b ? 0 : beyond;
    }
    std::array<std::size_t, Longest + 1> previous{};
    std::array<std::size_t, Longest + 1> current{};
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        std::size_t rowBest = current[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replace = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
            rowBest = std::min(rowBest, current[j]);
        }
        // A later row never holds less than this row's smallest value, so the distance can no
        // longer come back within the limit.
        if (rowBest > limit) {
            return beyond;
        }
        std::swap(previous, current);
    }
    // The swap left the last finished row in previous. Its smallest value is within the limit, but
    // its last cell may not be, hence the cap at limit + 1.
    return std::min(previous[b.size()], beyond);
}

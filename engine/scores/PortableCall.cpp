// SPDX-License-Identifier: GPL-3.0-or-later

#include "PortableCall.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// Cuts a call at its slashes and sorts the parts into home call, designator and area digit, and
// takes the prefix off a single part. The results are views into the text passed in, so that text
// must outlive them. Letters are matched in upper case alone.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

bool SaysHowNotWhere(std::string_view part) {
    static constexpr std::array<std::string_view, 8> ways = {"P", "M", "MM", "AM",
                                                             "A", "E", "J",  "QRP"};
    return std::find(ways.begin(), ways.end(), part) != ways.end();
}

bool HoldsDigit(std::string_view part) {
    return std::any_of(part.begin(), part.end(), IsDigit);
}

} // namespace

TPortableCall SplitPortableCall(std::string_view call) {
    TPortableCall parts;
    // A call has a few parts; more are not a call, and the first ones are as good as any.
    std::array<std::string_view, 4> places{};
    std::size_t count = 0;
    std::size_t start = 0;
    while (start <= call.size()) {
        const std::size_t slash = std::min(call.find('/', start), call.size());
        const std::string_view part = call.substr(start, slash - start);
        start = slash + 1;
        // A lone digit is an area, and a later one replaces an earlier; longer numbers stay
        // candidates for the home call.
        if (part.size() == 1 && IsDigit(part[0])) {
            parts.AreaDigit = part[0];
        } else if (!part.empty() && !SaysHowNotWhere(part) && count < places.size()) {
            places[count++] = part;
        }
    }
    if (count == 0) {
        return parts;
    }
    const auto better = [](std::string_view candidate, std::string_view best) {
        if (HoldsDigit(candidate) != HoldsDigit(best)) {
            return HoldsDigit(candidate);
        }
        // On equal length the later part wins: of "Q1A/Q2B", "Q2B" is home and "Q1A" the
        // designator.
        return candidate.size() >= best.size();
    };
    std::size_t home = 0;
    for (std::size_t i = 1; i < count; ++i) {
        if (better(places[i], places[home])) {
            home = i;
        }
    }
    parts.Home = places[home];
    // Of two designators (a slip), the one signed in front.
    for (std::size_t i = 0; i < count; ++i) {
        if (i != home) {
            parts.Designator = places[i];
            break;
        }
    }
    return parts;
}

std::string_view PrefixPart(std::string_view part) {
    // One leading digit belongs to the letters: "3DA0XX" steps over "3", "DA" and "0", giving
    // "3DA0".
    std::size_t end = !part.empty() && IsDigit(part[0]) ? 1 : 0;
    while (end < part.size() && IsLetter(part[end])) {
        ++end;
    }
    const std::size_t letters = end;
    while (end < part.size() && IsDigit(part[end])) {
        ++end;
    }
    return end > letters ? part.substr(0, end) : part.substr(0, 2);
}

std::string_view PrefixLetters(std::string_view prefix) {
    std::size_t end = prefix.size();
    // Stops at one character, so a prefix made of digits alone does not become empty.
    while (end > 1 && IsDigit(prefix[end - 1])) {
        --end;
    }
    return prefix.substr(0, end);
}

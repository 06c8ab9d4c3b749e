// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountedWords.h"

// Writes a count with the Polish noun form it takes, chosen by its last two digits.
std::string CountedWord(std::size_t count, std::string_view one, std::string_view few,
                        std::string_view many) {
    const std::size_t ones = count % 10;
    const std::size_t tens = count % 100;
    std::string_view word = many;
    if (count == 1) {
        // Only 1 itself takes this form: 21 falls through to many, 22 takes few, and 12 to 14 take
        // many.
        word = one;
    } else if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) {
        word = few;
    }
    return std::to_string(count) + " " + std::string(word);
}

std::string LogCount(std::size_t count) {
    return CountedWord(count, "log", "logi", "logów");
}

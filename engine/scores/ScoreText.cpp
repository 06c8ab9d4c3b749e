// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScoreText.h"

// Case changes touch only ASCII letters, whatever the locale, so the bytes of UTF-8 characters
// pass unchanged. Trimming copies nothing: its result is a view that must not outlive the caller's
// text.
std::string LowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

std::string UpperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Blanks alone leave nothing to keep, and substr at npos would throw.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

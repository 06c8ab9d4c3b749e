// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextHelpers.h"

#include <algorithm>

// Helpers that work byte by byte and change the case of ASCII letters alone, so UTF-8 text stays
// whole. Those that cut text return views into the caller's characters, which must outlive them.
// The ordering folds both sides, but the three searches fold only the text, so a needle with a
// lower-case ASCII letter never matches.
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsSpaceOrControl(char c) {
    // Where char is signed, bytes above ASCII are negative and would count as controls without the
    // cast.
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

std::string_view ValueAfterColon(std::string_view line) {
    // The first colon splits the line, so later ones stay in the value: "A: 1:2" gives " 1:2", its
    // leading space kept.
    const auto colon = line.find(':');
    return colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
}

std::string RemoveAllSpaces(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(result),
                 [](char c) { return c != ' '; });
    return result;
}

std::string_view StripLeadingSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view StripTrailingSpaces(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    // When last is the final index, last + 1 is the whole size and nothing is cut.
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view StripOuterSpacesAndControls(std::string_view text) {
    while (!text.empty() && IsSpaceOrControl(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpaceOrControl(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

void UpperCaseAscii(std::string& text) {
    std::transform(text.begin(), text.end(), text.begin(), UpperAscii);
}

void LowerCaseAscii(std::string& text) {
    std::transform(text.begin(), text.end(), text.begin(), LowerAscii);
}

std::string LowerCasedAscii(std::string_view text) {
    std::string result(text);
    LowerCaseAscii(result);
    return result;
}

std::strong_ordering CompareIgnoreCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            // Compared as unsigned, so bytes above ASCII sort after the ASCII ones on every
            // platform.
            return static_cast<unsigned char>(LowerAscii(x)) <=>
                   static_cast<unsigned char>(LowerAscii(y));
        });
}

bool ContainsIgnoreCase(std::string_view text, std::string_view upperNeedle) {
    const auto found = std::search(text.begin(), text.end(), upperNeedle.begin(), upperNeedle.end(),
                                   [](char a, char b) { return UpperAscii(a) == b; });
    // For an empty needle search returns the beginning, which in empty text is also the end; the
    // second test still counts it as found.
    return found != text.end() || upperNeedle.empty();
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view upperPrefix) {
    // The size is tested first because equal reads as many characters of text as the prefix has.
    return text.size() >= upperPrefix.size() &&
           std::equal(upperPrefix.begin(), upperPrefix.end(), text.begin(),
                      [](char upper, char c) { return UpperAscii(c) == upper; });
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view upperSuffix) {
    // Without this test a longer suffix would put the start of the comparison before the text.
    return text.size() >= upperSuffix.size() &&
           std::equal(upperSuffix.begin(), upperSuffix.end(), text.end() - upperSuffix.size(),
                      [](char upper, char c) { return UpperAscii(c) == upper; });
}

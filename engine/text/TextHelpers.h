// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <compare>
#include <string>
#include <string_view>

// Byte helpers for log text. The only letters they know are the ASCII letters.

// Everything after the first ':' of the line; empty when there is none.
std::string_view ValueAfterColon(std::string_view line);
// The text without any space (byte 32); tabs and other bytes stay.
std::string RemoveAllSpaces(std::string_view text);
std::string_view StripLeadingSpaces(std::string_view text);
std::string_view StripTrailingSpaces(std::string_view text);
// Removes every byte of value 32 or less from both ends.
std::string_view StripOuterSpacesAndControls(std::string_view text);
// The byte upper-cased if it is an ASCII letter, else as it is.
char UpperAscii(char c);
void UpperCaseAscii(std::string& text);
void LowerCaseAscii(std::string& text);
std::string LowerCasedAscii(std::string_view text);
// Orders byte by byte as if every ASCII letter were lower case.
std::strong_ordering CompareIgnoreCase(std::string_view a, std::string_view b);
bool ContainsIgnoreCase(std::string_view text, std::string_view upperNeedle);
bool StartsWithIgnoreCase(std::string_view text, std::string_view upperPrefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view upperSuffix);

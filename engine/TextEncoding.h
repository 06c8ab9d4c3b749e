// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Log values come in whatever code page their logger used: UTF-8 from today's loggers, Windows-1250
// from older Polish ones. The workbook and the UTF-8 list read them all the same way, here.

// The value as UTF-8 that any reader takes: a value that is valid UTF-8 stays as it is, any other
// is read as Windows-1250 (a byte that code page leaves undefined becomes U+FFFD); then every
// control character but TAB (U+0000-U+001F, U+007F-U+009F) and the noncharacters U+FFFE and
// U+FFFF become U+FFFD. Text already decoded comes back unchanged.
std::string DecodedText(std::string_view bytes);

// How many characters (code points) the UTF-8 text holds.
std::size_t CodePointCount(std::string_view utf8);

// The UTF-8 text cut after its first count characters.
std::string_view FirstCodePoints(std::string_view utf8, std::size_t count);

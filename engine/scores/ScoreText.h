// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// ASCII letters of text lower-cased, the rest as it is.
std::string LowerAscii(std::string_view text);

// ASCII letters of text upper-cased, the rest as it is.
std::string UpperAscii(std::string_view text);

// Text without spaces and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// Text as Windows' UTF-16 calls take it and as the program holds it, in UTF-8, on Windows only;
// empty for a text past what those calls measure (INT_MAX units).
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

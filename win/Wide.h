// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// The windows' text is UTF-8 in the model and UTF-16 in Windows' calls.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PlatformWindowsWide.h"

#include <string>
#include <string_view>

// The windows' text is UTF-8 in the model and UTF-16 in Windows' calls: the engine's conversion.
inline std::wstring Wide(std::string_view utf8) {
    return WideFromUtf8(utf8);
}
inline std::string Utf8(std::wstring_view wide) {
    return Utf8FromWide(wide);
}

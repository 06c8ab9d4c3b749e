// SPDX-License-Identifier: GPL-3.0-or-later

#include "Utf8Path.h"

std::filesystem::path PathFromUtf8(std::string_view text) {
#ifdef _WIN32
    return std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size());
#else
    // The bytes are the name, whatever they hold, so they are never decoded here.
    return std::string(text);
#endif
}

std::string PathToUtf8(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
#else
    return path.string();
#endif
}

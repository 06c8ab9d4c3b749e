// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Names cross the program as UTF-8 bytes; paths hold them in the system's own form (UTF-16 on
// Windows, where a plain narrow string would be read in the ANSI code page).

// The path named by the UTF-8 text.
std::filesystem::path PathFromUtf8(std::string_view text);

// The path as UTF-8 text.
std::string PathToUtf8(const std::filesystem::path& path);

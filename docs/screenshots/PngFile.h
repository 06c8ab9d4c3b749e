// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <vector>

// Writes the picture, 8-bit red, green and blue for each pixel, rows top to bottom, as a PNG
// file; false when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<unsigned char>& rgb);

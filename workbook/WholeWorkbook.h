// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <filesystem>

// Whether the finished .xlsx file is whole, as read back: a zip whose every part is there to its
// last byte with its checksum right, holding that many sheets, each sheet's XML closed. A write
// the workbook library did not check, cut short by a full disk or a file size limit, fails this.
bool IsWholeWorkbook(const std::filesystem::path& file, std::size_t sheets);

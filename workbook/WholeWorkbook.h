// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

// Whether the finished .xlsx file is whole, as read back: a zip whose every part is there to its
// last byte with its checksum right, holding a sheet for each count of rows given (the header's
// among them), in order, each sheet's rows numbered from 1 with none missing, each of them closed,
// and the sheet's XML closed. A write the workbook library did not check, cut short by a full disk
// or a file size limit, fails this: the library goes on writing the sheet's end once a full disk
// has room again, after rows were lost.
bool IsWholeWorkbook(const std::filesystem::path& file, const std::vector<std::size_t>& sheetRows);

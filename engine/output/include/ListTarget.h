// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

class TWorkbookWriter;

// Where a run writes its list: by default "zestawnik <date>.txt" in the source folder.
struct TListTarget {
    std::filesystem::path File = {}; // when not empty, this file instead
    bool StandardOutput = false;     // when set, standard output instead of any file
    // When set, the run writes a workbook too, through this writer: by default
    // "zestawnik <date>.xlsx" in the source folder.
    const TWorkbookWriter* Workbook = nullptr;
    std::filesystem::path WorkbookFile = {}; // when not empty, this file instead
};

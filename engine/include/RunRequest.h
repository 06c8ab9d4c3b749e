// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListOptions.h"
#include "ReadingJobs.h"

#include <cstddef>
#include <filesystem>
#include <string>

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

// What a front end asks a run to do.
struct TRunRequest {
    // The folder whose logs are read and into which the list is written by default.
    std::filesystem::path Folder = {};
    TListOptions Options = {};
    TListTarget Target = {};
    // How many logs are read at once: 1 reads them one by one on the run's own thread.
    std::size_t ReadingJobs = DefaultReadingJobs();
    // Today's date in the user's short date format, for the default file names.
    std::string DateText = {};
};

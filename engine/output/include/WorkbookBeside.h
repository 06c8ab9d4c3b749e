// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListTarget.h"

#include <filesystem>

// The workbook that goes with a list given as a file: its name, and whether it would take the
// list's own place.
struct TWorkbookBeside {
    // The name of the file the list is written to, a link followed to where the list really
    // goes, with ".xlsx" in place of its extension. Empty (the default name in the folder) for a
    // list on standard output or written straight into a device, a pipe or a socket (its links
    // followed, as /dev/stdout's), which has no name to take.
    std::filesystem::path File;
    // The workbook and the list lead to one file once their links are followed.
    bool TakesTheListsPlace = false;
};

// The workbook beside the target's list; a list place that cannot be found throws TFileError.
TWorkbookBeside WorkbookBesideList(const TListTarget& target);

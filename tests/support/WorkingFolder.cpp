// SPDX-License-Identifier: GPL-3.0-or-later

#include "WorkingFolder.h"

// Switches the whole process's working folder and restores the earlier one, so nested objects
// work.
TWorkingFolder::TWorkingFolder(const std::filesystem::path& folder)
    : Previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

TWorkingFolder::~TWorkingFolder() {
    std::filesystem::current_path(Previous);
}

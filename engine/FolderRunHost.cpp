// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderRunHost.h"

#include "FolderListing.h"
#include "ListFileName.h"

#include <utility>

// Keeps a folder, its options and a list of names that stays empty until RereadFileList fills it.
TFolderRunHost::TFolderRunHost(std::filesystem::path folder, TListOptions options)
    : Folder(std::move(folder)), Options(options) {}

void TFolderRunHost::RereadFileList() {
    // If the listing throws, the assignment never happens and the earlier list stays.
    Files = ListFolderFiles(Folder);
}

std::string TFolderRunHost::TodayDateText() {
    return TodayShortDate();
}

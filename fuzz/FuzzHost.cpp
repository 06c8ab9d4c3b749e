/*
 * Keeps the folder and options it is given; each reread replaces the file names.
 */
#include "FuzzHost.h"

#include "FolderListing.h"

#include <utility>

TFuzzHost::TFuzzHost(std::filesystem::path folder, TListOptions options)
    : Folder(std::move(folder)), Options(options) {}

void TFuzzHost::RereadFileList() {
    Files = ListFolderFiles(Folder);
}

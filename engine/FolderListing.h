#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The names of the folder's regular files (a symbolic link counts when it leads to one), hidden
// files left out, in reading order: by name compared byte by byte with ASCII letters lower-cased,
// ties broken by the raw bytes. A folder that cannot be listed throws TFileError.
std::vector<std::string> ListFolderFiles(const std::filesystem::path& folder);

// Sorts names in reading order: compared byte by byte with ASCII letters lower-cased, ties broken
// by the raw bytes.
void SortInListingOrder(std::vector<std::string>& names);

// Whether the name is read as a log: its lower-cased name contains ".cbr" or ".log" anywhere.
bool IsLogFileName(std::string_view name);

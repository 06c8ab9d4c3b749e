// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The names of the folder's regular files (a symbolic link counts when it leads to one), hidden
// files left out, in reading order: by name compared byte by byte with ASCII letters lower-cased,
// ties broken by the raw bytes. A folder that cannot be listed throws TFileError.
std::vector<std::string> ListFolderFiles(const std::filesystem::path& folder);

// The names of the folder's sub-folders (a symbolic link counts when it leads to one), hidden
// ones left out, in the same order as ListFolderFiles. A folder that cannot be listed throws
// TFileError.
std::vector<std::string> ListSubFolders(const std::filesystem::path& folder);

// Whether the name is read as a log: its lower-cased name contains ".cbr" or ".log" anywhere, or
// ends in ".edi".
bool IsLogFileName(std::string_view name);

// Whether the name is an EDI log's: its lower-cased name ends in ".edi".
bool IsEdiFileName(std::string_view name);

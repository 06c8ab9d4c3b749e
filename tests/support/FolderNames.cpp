// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderNames.h"

#include "Utf8Path.h"

#include <algorithm>

// Collects the UTF-8 names of a folder's direct entries that have the prefix, then sorts them,
// because directory_iterator promises no order. A folder that cannot be opened makes it throw.
std::vector<std::string> NamesIn(const std::filesystem::path& folder, std::string_view prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = PathToUtf8(entry.path().filename());
        if (name.starts_with(prefix)) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> TemporaryFilesIn(const std::filesystem::path& folder) {
    return NamesIn(folder, ".zestawnik-");
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The names of the folder's entries that start with the prefix (all of them by default), sorted
// by their bytes.
std::vector<std::string> NamesIn(const std::filesystem::path& folder, std::string_view prefix = {});

// The names a run's temporary list files have in the folder; a run never leaves any.
std::vector<std::string> TemporaryFilesIn(const std::filesystem::path& folder);

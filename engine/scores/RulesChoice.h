// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whether a file of the logs' folder is a rules file by its name: ".yaml" or ".yml", any case.
bool IsRulesFileName(std::string_view name);

// The folder's rules file among the names of its files; none when there is none. Two or more stop
// the run (TRulesError naming them).
std::optional<std::string> FolderRulesFile(const std::vector<std::string>& names);

// The rules file --rules names: the file itself where one is there, else the file among those of
// the folders whose identifier is the text (any letter case). Throws TRulesError when neither is.
std::filesystem::path ChosenRulesFile(std::string_view fileOrIdentifier,
                                      std::span<const std::filesystem::path> folders);

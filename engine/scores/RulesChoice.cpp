// SPDX-License-Identifier: GPL-3.0-or-later

#include "RulesChoice.h"

#include "RulesFile.h"
#include "ScoreText.h"

#include <algorithm>
#include <system_error>

// Finds the rules file to score by, either the only one among a folder's file names or the one
// asked for by path or identifier. Both ways know a rules file by its extension in any case, and
// failures the user must settle are thrown as TRulesError.
bool IsRulesFileName(std::string_view name) {
    const std::string lower = LowerAscii(name);
    return lower.ends_with(".yaml") || lower.ends_with(".yml");
}

std::optional<std::string> FolderRulesFile(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    std::copy_if(names.begin(), names.end(), std::back_inserter(found), IsRulesFileName);
    if (found.empty()) {
        return std::nullopt;
    }
    if (found.size() > 1) {
        std::string listed;
        for (std::size_t i = 0; i < found.size(); ++i) {
            // Three names are joined as "a, b i c".
            listed += (i == 0 ? "" : i + 1 == found.size() ? " i " : ", ") + found[i];
        }
        throw TRulesError("W katalogu logów są dwa pliki zasad: " + listed +
                          ". Zostaw jeden albo wskaż zasady opcją --rules.");
    }
    return found.front();
}

std::filesystem::path ChosenRulesFile(std::string_view fileOrIdentifier,
                                      std::span<const std::filesystem::path> folders) {
    std::filesystem::path given(fileOrIdentifier);
    std::error_code ignored;
    // An existing file wins over an identifier spelled the same.
    if (std::filesystem::is_regular_file(given, ignored)) {
        return given;
    }
    const std::string wanted = LowerAscii(fileOrIdentifier);
    for (const std::filesystem::path& folder : folders) {
        std::vector<std::filesystem::path> files;
        // With the error code, a folder that cannot be opened gives no entries and the search goes
        // on to the next.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
            if (IsRulesFileName(entry.path().filename().string())) {
                files.push_back(entry.path());
            }
        }
        // Directory order is unspecified; sorting makes the choice repeatable where two files
        // share an identifier.
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            if (LowerAscii(ReadRulesFile(file).Identifier) == wanted) {
                return file;
            }
        }
    }
    throw TRulesError("Nie ma pliku zasad " + std::string(fileOrIdentifier) +
                      " ani zasad o takim identyfikatorze.");
}

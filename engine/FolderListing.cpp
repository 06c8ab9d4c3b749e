#include "FolderListing.h"

#include "FileError.h"
#include "Platform.h"
#include "TextHelpers.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view CannotList = "Nie można odczytać katalogu";

} // namespace

std::vector<std::string> ListFolderFiles(const std::filesystem::path& folder) {
    // Each name with its sort key: the name with ASCII letters lower-cased.
    std::vector<std::pair<std::string, std::string>> files;
    const std::error_code reason = ForEachVisibleFile(
        folder, [&](std::string_view name) { files.emplace_back(LowerCasedAscii(name), name); });
    if (reason) {
        throw TFileError(CannotList, folder, reason);
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        const int byKey = a.first.compare(b.first);
        return byKey != 0 ? byKey < 0 : a.second < b.second;
    });
    std::vector<std::string> names;
    names.reserve(files.size());
    for (auto& file : files) {
        names.push_back(std::move(file.second));
    }
    return names;
}

bool IsLogFileName(std::string_view name) {
    return ContainsIgnoreCase(name, ".CBR") || ContainsIgnoreCase(name, ".LOG");
}

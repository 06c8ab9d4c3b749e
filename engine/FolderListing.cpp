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
    std::vector<std::string> names;
    const std::error_code reason =
        ForEachVisibleFile(folder, [&](std::string_view name) { names.emplace_back(name); });
    if (reason) {
        throw TFileError(CannotList, folder, reason);
    }
    SortInListingOrder(names);
    return names;
}

void SortInListingOrder(std::vector<std::string>& names) {
    // Each name with its sort key, the name with ASCII letters lower-cased; pairs compare by the
    // key first and the raw bytes second.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (auto& name : names) {
        keyed.emplace_back(LowerCasedAscii(name), std::move(name));
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        names[i] = std::move(keyed[i].second);
    }
}

bool IsLogFileName(std::string_view name) {
    return ContainsIgnoreCase(name, ".CBR") || ContainsIgnoreCase(name, ".LOG");
}

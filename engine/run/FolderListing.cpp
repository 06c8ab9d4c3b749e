// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderListing.h"

#include "FileError.h"
#include "Platform.h"
#include "TextHelpers.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

constexpr std::string_view CannotList = "Nie można odczytać katalogu";

// Sorts the names in reading order, as ListFolderFiles gives them.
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

std::vector<std::string> ListVisible(const std::filesystem::path& folder, TEntryKind kind) {
    std::vector<std::string> names;
    std::error_code reason;
    // The names of a large folder can outgrow the memory left: that too is a failure to read it.
    try {
        reason = ForEachVisibleEntry(folder, kind,
                                     [&](std::string_view name) { names.emplace_back(name); });
        if (!reason) {
            SortInListingOrder(names);
        }
    } catch (const std::bad_alloc&) {
        reason = std::make_error_code(std::errc::not_enough_memory);
    }
    if (reason) {
        throw TFileError(CannotList, folder, reason);
    }
    return names;
}

} // namespace

std::vector<std::string> ListFolderFiles(const std::filesystem::path& folder) {
    return ListVisible(folder, TEntryKind::RegularFile);
}

std::vector<std::string> ListSubFolders(const std::filesystem::path& folder) {
    return ListVisible(folder, TEntryKind::Folder);
}

bool IsLogFileName(std::string_view name) {
    return ContainsIgnoreCase(name, ".CBR") || ContainsIgnoreCase(name, ".LOG") ||
           IsEdiFileName(name);
}

bool IsEdiFileName(std::string_view name) {
    return EndsWithIgnoreCase(name, ".EDI");
}

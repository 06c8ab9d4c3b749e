// SPDX-License-Identifier: GPL-3.0-or-later

#include "TemporaryFile.h"

#include "FileReasons.h"
#include "Platform.h"
#include "Utf8Path.h"

#include <chrono>
#include <random>
#include <string>

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

namespace {

constexpr std::string_view Prefix = ".zestawnik-";
constexpr std::size_t Digits = 16;

} // namespace

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target,
                                          std::string_view extension) {
    std::random_device random;
    std::uniform_int_distribution<unsigned long long> digits;
    char hex[Digits + 1];
    std::snprintf(hex, sizeof hex, "%016llx", digits(random));
    return target.parent_path() / (std::string(Prefix) + hex + std::string(extension));
}

bool IsTemporaryName(std::string_view name, std::string_view extension) {
    if (name.size() != Prefix.size() + Digits + extension.size() || !name.starts_with(Prefix) ||
        !name.ends_with(extension)) {
        return false;
    }
    const std::string_view hex = name.substr(Prefix.size(), Digits);
    return hex.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

bool IsPrivateFolderName(std::string_view name) {
    constexpr std::size_t Random = 6;
    if (name.size() != Prefix.size() + Random || !name.starts_with(Prefix)) {
        return false;
    }
    return name.substr(Prefix.size())
               .find_first_not_of(
                   "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") ==
           std::string_view::npos;
}

void ForEachLeftEntry(const std::filesystem::path& folder,
                      const std::function<bool(std::string_view)>& isOurs,
                      const std::function<void(const std::filesystem::path&)>& onLeft) {
    const auto limit = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::error_code reason;
    for (std::filesystem::directory_iterator entry(folder, reason), end; !reason && entry != end;
         entry.increment(reason)) {
        // The name first: only an entry of ours is looked at further.
        std::error_code ignored;
        if (isOurs(PathToUtf8(entry->path().filename())) &&
            entry->last_write_time(ignored) < limit) {
            onLeft(entry->path());
        }
    }
}

void RefuseUnreplaceableFile(const std::filesystem::path& target) {
    if (const std::error_code reason = FileReplacementProblem(target)) {
        throw TFileError(CannotWriteFile, target, reason);
    }
}

std::error_code PutFinishedFileInPlace(const std::filesystem::path& temporary,
                                       const std::filesystem::path& target,
                                       const std::function<void()>& renamed) {
    if (const std::error_code reason = PutInPlace(temporary, target)) {
        return reason;
    }
    renamed();
    return FlushFolderToDisk(FolderOf(target));
}

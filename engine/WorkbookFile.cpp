// SPDX-License-Identifier: GPL-3.0-or-later

#include "WorkbookFile.h"

#include "FileError.h"
#include "Platform.h"
#include "TemporaryFile.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view TemporaryExtension = ".xlsx";

// A run writes its workbook in moments; one untouched for an hour was left by a run that was
// killed, and nothing else would ever remove it.
void RemoveStaleTemporaries(const std::filesystem::path& folder) {
    const auto limit = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::error_code reason;
    for (std::filesystem::directory_iterator entry(folder, reason), end; !reason && entry != end;
         entry.increment(reason)) {
        std::error_code ignored;
        if (IsTemporaryName(entry->path().filename().string(), TemporaryExtension) &&
            entry->is_regular_file(ignored) && entry->last_write_time(ignored) < limit) {
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

// The workbook library closes the file itself: it is opened again to put its bytes on the disk
// before the rename, as the list's are.
std::error_code FlushedToDisk(const std::filesystem::path& file) {
    std::FILE* stream = OpenFile(file, "r+b");
    if (stream == nullptr) {
        return LastSystemError();
    }
    std::error_code reason;
    if (!FlushToDisk(stream)) {
        reason = LastSystemError();
    }
    std::fclose(stream);
    return reason;
}

} // namespace

std::filesystem::path WorkbookFileFor(const std::filesystem::path& listFile) {
    std::filesystem::path workbook = listFile;
    workbook.replace_extension(TemporaryExtension);
    return workbook;
}

void WriteWorkbookFile(const TWorkbookWriter& writer, const std::filesystem::path& target,
                       const TParticipantTable& table, const std::vector<TRemark>& remarks) {
    RemoveStaleTemporaries(FolderOf(target));
    std::filesystem::path temporary;
    std::fclose(CreateTemporaryBeside(target, TemporaryExtension, temporary));

    std::error_code reason = writer.Write(temporary, table, remarks);
    if (!reason) {
        reason = FlushedToDisk(temporary);
    }
    if (!reason) {
        std::filesystem::rename(temporary, target, reason);
    }
    if (reason) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw TFileError(CannotWriteFile, target, reason);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckFiles.h"

#include "CheckTexts.h"
#include "ParallelTasks.h"
#include "Platform.h"
#include "TemporaryFile.h"
#include "Utf8Path.h"

namespace {

// A folder of reports that a killed run left: its private folder (or, where no two folders can
// swap names, the earlier folder set aside), with only reports in it; others may enter it once it
// is ready to be put in place, and an earlier folder may have been open to them.
void RemoveLeftReportFolders(const std::filesystem::path& folder) {
    ForEachLeftEntry(
        folder,
        [](std::string_view name) {
            return IsPrivateFolderName(name) || IsTemporaryName(name, "");
        },
        [](const std::filesystem::path& left) {
            RemoveLeftPrivateFolder(
                left, [](std::string_view name) { return name.ends_with(".txt"); }, true);
        });
}

} // namespace

TCheckFiles CheckFilesFor(const std::filesystem::path& listFile) {
    const std::string stem = PathToUtf8(listFile.stem());
    const auto beside = [&](std::string_view name) {
        std::filesystem::path file = listFile;
        file.replace_filename(PathFromUtf8(stem + std::string(name)));
        return file;
    };
    return {beside(" kontrola.txt"), beside(" raporty")};
}

std::unique_ptr<TListFile> WriteCheckTable(const std::filesystem::path& file,
                                           const TCheckInput& input, const TCheckResult& result,
                                           bool utf8) {
    auto table = std::make_unique<TListFile>(file);
    for (const std::string& line : CheckTableLines(input, result, utf8)) {
        table->WriteLine(line);
    }
    return table;
}

std::unique_ptr<TWholeFolder> WriteReportFolder(const std::filesystem::path& folder,
                                                const TCheckInput& input,
                                                const TCheckResult& result, bool utf8,
                                                const TReadLog& readLog, std::size_t jobs,
                                                const std::function<void()>& reported) {
    RemoveLeftReportFolders(FolderOf(folder));
    const TReportLines lines = GatherReportLines(input, ReportedQsos(input, result), readLog, jobs);
    const std::vector<std::string> names = ReportFileNames(input, result);
    auto reports = std::make_unique<TWholeFolder>(folder, jobs);
    // Each report is written as soon as it is made: they are never all held at once.
    RunParallel(names.size(), jobs, [&](std::size_t log) {
        if (result.Logs[log].Checked) {
            reports->Add(names[log], EntrantReport(input, result, log, lines, utf8));
        }
        if (reported) {
            reported();
        }
    });
    return reports;
}

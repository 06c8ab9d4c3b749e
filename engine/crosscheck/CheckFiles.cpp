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

// The reports this program writes, whatever their code page (earlier versions wrote them in
// Windows-1250 only): a user's own files in the folder are never removed with them.
TOwnFiles Reports() {
    return {".txt", "Kontrola QSO: ", "przenieś je, aby zapisać nowe raporty"};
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

std::vector<std::string> ReportFileNamesIn(const std::filesystem::path& folder,
                                           const TCheckInput& input, const TCheckResult& result) {
    return ReportFileNames(input, result, FileNameRulesIn(FolderOf(folder)));
}

void RefuseUnreplaceableCheckFiles(const TCheckFiles& files) {
    CheckReportFolderReplaceable(files.Reports);
    RefuseUnreplaceableFile(files.Table);
}

std::unique_ptr<TListFile> WriteCheckTable(const std::filesystem::path& file,
                                           const TCheckInput& input, const TCheckResult& result) {
    auto table = std::make_unique<TListFile>(file);
    for (const std::string& line : CheckTableLines(input, result)) {
        table->WriteLine(line);
    }
    return table;
}

void CheckReportFolderReplaceable(const std::filesystem::path& folder) {
    CheckReplaceable(folder, Reports());
}

std::unique_ptr<TWholeFolder>
WriteReportFolder(const std::filesystem::path& folder, const TCheckInput& input,
                  const TCheckResult& result, const TQuotedLinesMaker& quotedLines,
                  std::size_t jobs, const std::function<void()>& reported,
                  const TCheckScores* scores) {
    RemoveLeftReportFolders(FolderOf(folder));
    auto reports = std::make_unique<TWholeFolder>(folder, Reports(), jobs);
    const std::vector<std::string> names = ReportFileNamesIn(folder, input, result);
    // Each report is written as it is made, and each line read as it is quoted: no report is held
    // whole, nor any line it quotes.
    RunInPieces(names.size(), jobs, [&](std::size_t first, std::size_t last) {
        const std::unique_ptr<TQuotedLines> lines = quotedLines();
        for (std::size_t log = first; log < last; ++log) {
            if (result.Logs[log].Checked) {
                TWholeFolder::TFile file = reports->Create(names[log]);
                const TReportScore* score = nullptr;
                if (scores != nullptr && scores->Logs[log]) {
                    score = &*scores->Logs[log];
                }
                WriteEntrantReport(
                    input, result, log, *lines, [&](std::string_view bytes) { file.Write(bytes); },
                    score);
            }
            if (reported) {
                reported();
            }
        }
    });
    return reports;
}

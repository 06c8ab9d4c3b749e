#include "RunList.h"

#include "FileError.h"
#include "FolderListing.h"
#include "ListFile.h"
#include "ListFileName.h"
#include "ListLine.h"
#include "LogFile.h"
#include "LogScanner.h"
#include "ParticipantTable.h"
#include "WorkbookFile.h"

#include <string>

namespace {

TListFile OpenListFile(const TListTarget& target, const std::filesystem::path& defaultFile) {
    if (target.StandardOutput) {
        return TListFile(TListFile::StandardOutputTag{});
    }
    return TListFile(target.File.empty() ? defaultFile : target.File);
}

// The name a message gives a file: a default one by its name only, a chosen one as it was given.
std::string ShownName(const std::filesystem::path& chosen, const std::filesystem::path& byDefault) {
    return chosen.empty() ? byDefault.filename().string() : chosen.string();
}

std::string WrittenWhere(const TListTarget& target, const std::filesystem::path& defaultFile) {
    if (target.StandardOutput) {
        return "Wyniki wypisane na standardowe wyjście.";
    }
    return "Wyniki zapisane w pliku " + ShownName(target.File, defaultFile) + ".";
}

std::size_t ReadLogs(TRunHost& host, const std::filesystem::path& folder, TCategoryMode mode,
                     TParticipantTable& table) {
    const std::size_t count = host.FileCount();
    // One path for every log, its last part replaced: building folder / name afresh parses the
    // whole path and allocates for each log.
    std::filesystem::path log = folder / "log";
    for (std::size_t i = 0; i < count; ++i) {
        host.SetProgressPosition(i);
        const std::string name = host.FileName(i);
        if (!IsLogFileName(name)) {
            continue;
        }
        const std::size_t row = table.AddRow();
        table.Rows[row].FileName = name;
        log.replace_filename(name);
        ReadLogLines(log, [&](std::string_view line) { ScanLogLine(table, row, line, mode); });
    }
    return table.Rows.size();
}

// Puts the workbook in its place, then the list, and returns the completion's line for the
// workbook.
std::string CommitWithWorkbook(TListFile& list, const TListTarget& target,
                               const std::filesystem::path& defaultWorkbook,
                               const TParticipantTable& table) {
    const std::filesystem::path file =
        target.WorkbookFile.empty() ? defaultWorkbook : target.WorkbookFile;
    WriteWorkbookFile(*target.Workbook, file, table);
    const std::string name = ShownName(target.WorkbookFile, defaultWorkbook);
    try {
        list.Commit();
    } catch (const TFileError& failure) {
        throw TFileError(failure, "Arkusz został już zapisany w pliku " + name + ".");
    }
    return "Arkusz zapisany w pliku " + name + ".";
}

} // namespace

void RunList(TRunHost& host, const TListTarget& target) {
    if (host.FolderFieldText().empty()) {
        host.ShowErrorDialog("Brak katalogu źródłowego!");
        return;
    }
    TParticipantTable table;
    host.RereadFileList();
    host.AlignProgressBarToBottom();
    host.SetProgressMin(0);
    host.SetProgressMax(host.FileCount());
    host.ShowProgressBar();

    const std::filesystem::path folder = host.SourceFolder();
    const std::filesystem::path defaultFile = folder / ListFileName(host.TodayDateText());
    const std::filesystem::path defaultWorkbook = WorkbookFileFor(defaultFile);
    std::string completion;
    std::size_t logs = 0;
    try {
        TListFile list = OpenListFile(target, defaultFile);
        const TListOptions options = host.ListOptions();
        logs = ReadLogs(host, folder, options.CategoryMode, table);
        if (options.Utf8) {
            DecodeToUtf8(table);
        }
        for (std::size_t row = 0; row < logs; ++row) {
            list.WriteLine(WriteListLine(table, row, options));
        }
        completion = WrittenWhere(target, defaultFile);
        if (target.Workbook == nullptr) {
            list.Commit();
        } else {
            completion += "\n" + CommitWithWorkbook(list, target, defaultWorkbook, table);
        }
    } catch (...) {
        host.HideProgressBar();
        throw;
    }
    host.HideProgressBar();
    host.ShowInformation("Komunikat", "Analiza zakończona!\n" + completion + "\n\nSprawdzono " +
                                          std::to_string(logs) + " logów.");
}

#include "RunList.h"

#include "FileError.h"
#include "FolderListing.h"
#include "ListFile.h"
#include "ListFileName.h"
#include "ListLine.h"
#include "LogReaders.h"
#include "ParticipantTable.h"
#include "Remarks.h"
#include "WorkbookFile.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

// Where the list went, as the summary tells it.
void NameList(TRunSummary& summary, const TListTarget& target,
              const std::filesystem::path& defaultFile) {
    if (target.StandardOutput) {
        return;
    }
    summary.ListPath = target.File.empty() ? defaultFile : target.File;
    summary.ListName = ShownName(target.File, defaultFile);
}

// Reads every log of the host's listing into the table; returns the names of the other files.
std::vector<std::string> ReadLogs(TRunHost& host, const std::filesystem::path& folder,
                                  const TListOptions& options, TParticipantTable& table) {
    std::vector<std::string> skipped;
    const std::size_t count = host.FileCount();
    // Every name is taken from the host before the reading starts, since the reading threads never
    // call it.
    std::vector<bool> entryIsLog(count);
    std::vector<std::string> logs;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = host.FileName(i);
        entryIsLog[i] = IsLogFileName(name);
        if (entryIsLog[i]) {
            logs.push_back(std::move(name));
        } else {
            skipped.push_back(std::move(name));
        }
    }
    TLogReaders readers(folder, logs, options, host.ReadingJobs(), table);
    std::size_t log = 0;
    for (std::size_t i = 0; i < count; ++i) {
        host.SetProgressPosition(i);
        if (entryIsLog[i]) {
            readers.Take(log);
            // Only the thread that read this log used its name, and it is done with it.
            table.Rows[log].File = std::move(logs[log]);
            ++log;
        }
    }
    readers.Finish();
    return skipped;
}

// Puts the workbook in its place, then the list, and returns the workbook's name as the message
// names it.
std::string CommitWithWorkbook(TListFile& list, const TListTarget& target,
                               const std::filesystem::path& defaultWorkbook,
                               const TParticipantTable& table,
                               const std::vector<TRemark>& remarks) {
    const std::filesystem::path file =
        target.WorkbookFile.empty() ? defaultWorkbook : target.WorkbookFile;
    WriteWorkbookFile(*target.Workbook, file, table, remarks);
    std::string name = ShownName(target.WorkbookFile, defaultWorkbook);
    try {
        list.Commit();
    } catch (const TFileError& failure) {
        throw TFileError(failure, "Arkusz został już zapisany w pliku " + name + ".");
    }
    return name;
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
    TRunSummary summary;
    try {
        TListFile list = OpenListFile(target, defaultFile);
        const TListOptions options = host.ListOptions();
        const std::vector<std::string> skipped = ReadLogs(host, folder, options, table);
        if (!options.Cabrillo3) {
            summary.UnreadCabrillo3Logs = static_cast<std::size_t>(
                std::count_if(table.Rows.begin(), table.Rows.end(),
                              [](const TParticipant& row) { return row.Cabrillo3Tags; }));
        }
        summary.Logs = table.Rows.size();
        // The report speaks of the logs' own bytes, whatever the list is written in.
        summary.Remarks = FindRemarks(table, skipped);
        if (options.Utf8) {
            DecodeToUtf8(table);
        }
        for (std::size_t row = 0; row < summary.Logs; ++row) {
            list.WriteLine(WriteListLine(table, row, options));
        }
        if (target.Workbook == nullptr) {
            list.Commit();
        } else {
            summary.WorkbookName =
                CommitWithWorkbook(list, target, defaultWorkbook, table, summary.Remarks);
        }
    } catch (...) {
        host.HideProgressBar();
        throw;
    }
    host.HideProgressBar();
    NameList(summary, target, defaultFile);
    host.ShowCompletion(summary);
}

#include "RunList.h"

#include "FolderListing.h"
#include "ListFile.h"
#include "ListFileName.h"
#include "ListLine.h"
#include "LogReaders.h"
#include "ParticipantTable.h"
#include "Remarks.h"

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

// Where the list went, as the summary tells it.
void NameList(TRunSummary& summary, const TListTarget& target,
              const std::filesystem::path& defaultFile) {
    if (target.StandardOutput) {
        return;
    }
    summary.ListPath = target.File.empty() ? defaultFile : target.File;
    summary.ListName = target.File.empty() ? defaultFile.filename().string() : target.File.string();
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
        for (std::size_t row = 0; row < table.Rows.size(); ++row) {
            list.WriteLine(WriteListLine(table, row, options));
        }
        list.Commit();
        summary.Logs = table.Rows.size();
        summary.Remarks = FindRemarks(table, skipped);
    } catch (...) {
        host.HideProgressBar();
        throw;
    }
    host.HideProgressBar();
    NameList(summary, target, defaultFile);
    host.ShowCompletion(summary);
}

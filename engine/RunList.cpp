#include "RunList.h"

#include "FileError.h"
#include "FolderListing.h"
#include "ListFile.h"
#include "ListFileName.h"
#include "ListLine.h"
#include "ListPlace.h"
#include "LogReaders.h"
#include "ParticipantTable.h"
#include "Remarks.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view CannotWrite = "Nie można zapisać pliku";

// Where the list went, as the summary tells it.
void NameList(TRunSummary& summary, const TListTarget& target,
              const std::filesystem::path& defaultFile) {
    if (target.StandardOutput) {
        return;
    }
    summary.ListPath = target.File.empty() ? defaultFile : target.File;
    summary.ListName = target.File.empty() ? defaultFile.filename().string() : target.File.string();
}

// The folder's entries as the run reads them: which of them are logs, the logs' names and the
// names of the other files.
struct TFolderLogs {
    std::vector<bool> EntryIsLog;
    std::vector<std::string> Names;
    std::vector<std::string> Skipped;
};

// Every name is taken from the host before the reading starts, since the reading threads never
// call it.
TFolderLogs FolderLogs(TRunHost& host) {
    const std::size_t count = host.FileCount();
    TFolderLogs logs{std::vector<bool>(count), {}, {}};
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = host.FileName(i);
        logs.EntryIsLog[i] = IsLogFileName(name);
        if (logs.EntryIsLog[i]) {
            logs.Names.push_back(std::move(name));
        } else {
            logs.Skipped.push_back(std::move(name));
        }
    }
    return logs;
}

// A chosen list file that is one of the logs (under its own name or through a link) stops the
// run before any log is read: the list would replace the log it was made from.
void RefuseLogAsChosenFile(const std::filesystem::path& folder, const TFolderLogs& logs,
                           const TListTarget& target, const TListPlace& place) {
    std::error_code reason;
    if (target.File.empty() || place.Kind != TListPlace::lpReplaced ||
        !std::filesystem::exists(place.File, reason)) {
        return;
    }
    std::filesystem::path log = folder / "log";
    for (const std::string& name : logs.Names) {
        log.replace_filename(name);
        // Compared as the system compares files: inode numbers alone are not to be trusted on
        // every system.
        if (std::filesystem::equivalent(place.File, log, reason)) {
            throw TFileError(CannotWrite, target.File, ListIsALogError());
        }
    }
}

// Writes the table's lines to the place; memory running out on the way names the list's file.
void WriteList(const TListPlace& place, const TParticipantTable& table,
               const TListOptions& options) {
    try {
        TListFile list = OpenListFile(place);
        for (std::size_t row = 0; row < table.Rows.size(); ++row) {
            list.WriteLine(WriteListLine(table, row, options));
        }
        list.Commit();
    } catch (const std::bad_alloc&) {
        throw TFileError(CannotWrite, place.File,
                         std::make_error_code(std::errc::not_enough_memory));
    }
}

// Reads every log into the table; the names of the logs move into their rows.
void ReadLogs(TRunHost& host, const std::filesystem::path& folder, TFolderLogs& logs,
              const TListOptions& options, TParticipantTable& table) {
    TLogReaders readers(folder, logs.Names, options, host.ReadingJobs(), table);
    std::size_t log = 0;
    for (std::size_t i = 0; i < logs.EntryIsLog.size(); ++i) {
        host.SetProgressPosition(i);
        if (logs.EntryIsLog[i]) {
            readers.Take(log);
            // Only the thread that read this log used its name, and it is done with it.
            table.Rows[log].File = std::move(logs.Names[log]);
            ++log;
        }
    }
    readers.Finish();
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
        const TListPlace place = FindListPlace(target, defaultFile);
        TFolderLogs logs = FolderLogs(host);
        RefuseLogAsChosenFile(folder, logs, target, place);
        const TListOptions options = host.ListOptions();
        ReadLogs(host, folder, logs, options, table);
        if (!options.Cabrillo3) {
            summary.UnreadCabrillo3Logs = static_cast<std::size_t>(
                std::count_if(table.Rows.begin(), table.Rows.end(),
                              [](const TParticipant& row) { return row.Cabrillo3Tags; }));
        }
        // The list file is made only now: a run stopped while it reads leaves nothing behind.
        WriteList(place, table, options);
        summary.Logs = table.Rows.size();
        summary.Remarks = FindRemarks(table, logs.Skipped);
    } catch (...) {
        host.HideProgressBar();
        throw;
    }
    host.HideProgressBar();
    NameList(summary, target, defaultFile);
    host.ShowCompletion(summary);
}

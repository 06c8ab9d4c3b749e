#include "RunList.h"

#include "FileError.h"
#include "FolderListing.h"
#include "ListFile.h"
#include "ListFileName.h"
#include "ListLine.h"
#include "LogFile.h"
#include "LogScanner.h"
#include "ParticipantTable.h"

#include <algorithm>
#include <new>
#include <string>

namespace {

constexpr std::string_view CannotRead = "Nie można odczytać pliku";

// Runs the step; memory running out in it stops the run like any failure of that file.
template <class Step>
void NamingTheFileIfMemoryRunsOut(std::string_view operation, const std::filesystem::path& file,
                                  Step&& step) {
    try {
        step();
    } catch (const std::bad_alloc&) {
        throw TFileError(operation, file, std::make_error_code(std::errc::not_enough_memory));
    }
}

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

// Reads one log into its row, the end of the log's work included.
void ReadLog(const std::filesystem::path& path, const TListOptions& options,
             TParticipantTable& table, std::size_t row) {
    TLogReading reading(options);
    const TLogLinesRead read =
        ReadLogLines(path, [&](std::string_view line) { ScanLogLine(table, row, line, reading); });
    table.Rows[row].LineCut = read.LineCut;
    FinishLog(table, row, reading);
}

std::size_t ReadLogs(TRunHost& host, const std::filesystem::path& folder,
                     const TListOptions& options, TParticipantTable& table) {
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
        log.replace_filename(name);
        NamingTheFileIfMemoryRunsOut(CannotRead, log, [&] { ReadLog(log, options, table, row); });
    }
    return table.Rows.size();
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
        summary.Logs = ReadLogs(host, folder, options, table);
        if (!options.Cabrillo3) {
            summary.UnreadCabrillo3Logs = static_cast<std::size_t>(
                std::count_if(table.Rows.begin(), table.Rows.end(),
                              [](const TParticipant& row) { return row.Cabrillo3Tags; }));
        }
        for (std::size_t row = 0; row < summary.Logs; ++row) {
            list.WriteLine(WriteListLine(table, row, options));
        }
        list.Commit();
    } catch (...) {
        host.HideProgressBar();
        throw;
    }
    host.HideProgressBar();
    NameList(summary, target, defaultFile);
    host.ShowCompletion(summary);
}

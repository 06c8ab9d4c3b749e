#include "RunList.h"

#include "FileError.h"
#include "FolderListing.h"
#include "ListFile.h"
#include "ListFileName.h"
#include "ListLine.h"
#include "LogFile.h"
#include "LogScanner.h"
#include "ParticipantTable.h"
#include "Remarks.h"

#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view CannotRead = "Nie można odczytać pliku";

// Runs the step; memory running out in it stops the run like any failure of that file.
template <class Step>
void NamingTheFileIfMemoryRunsOut(std::string_view operation, const std::filesystem::path& file,
                                  Step&& step) {
    try {
        step();
    } catch (const std::bad_alloc&) {
        throw TFileError(operation, file, OutOfMemoryError());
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

// Reads every log of the host's listing into the table; returns the names of the other files.
std::vector<std::string> ReadLogs(TRunHost& host, const std::filesystem::path& folder,
                                  TCategoryMode mode, TParticipantTable& table) {
    std::vector<std::string> skipped;
    const std::size_t count = host.FileCount();
    // One path for every log, its last part replaced: building folder / name afresh parses the
    // whole path and allocates for each log.
    std::filesystem::path log = folder / "log";
    for (std::size_t i = 0; i < count; ++i) {
        host.SetProgressPosition(i);
        std::string name = host.FileName(i);
        if (!IsLogFileName(name)) {
            skipped.push_back(std::move(name));
            continue;
        }
        const std::size_t row = table.AddRow();
        log.replace_filename(name);
        table.Rows[row].File = std::move(name);
        NamingTheFileIfMemoryRunsOut(CannotRead, log, [&] {
            const TLogLinesRead read = ReadLogLines(
                log, [&](std::string_view line) { ScanLogLine(table, row, line, mode); });
            table.Rows[row].LineCut = read.LineCut;
        });
    }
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
        const std::vector<std::string> skipped =
            ReadLogs(host, folder, options.CategoryMode, table);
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

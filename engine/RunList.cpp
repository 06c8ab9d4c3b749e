#include "RunList.h"

#include "FileError.h"
#include "FolderListing.h"
#include "ListFile.h"
#include "ListFileName.h"
#include "ListLine.h"
#include "ListPlace.h"
#include "LogFile.h"
#include "LogScanner.h"
#include "ParticipantTable.h"

#include <new>
#include <string>

namespace {

constexpr std::string_view CannotRead = "Nie można odczytać pliku";
constexpr std::string_view CannotWrite = "Nie można zapisać pliku";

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

// Where the list went, as the summary tells it.
void NameList(TRunSummary& summary, const TListTarget& target,
              const std::filesystem::path& defaultFile) {
    if (target.StandardOutput) {
        return;
    }
    summary.ListPath = target.File.empty() ? defaultFile : target.File;
    summary.ListName = target.File.empty() ? defaultFile.filename().string() : target.File.string();
}

// A chosen list file that is one of the logs (under its own name or through a link) stops the
// run before any log is read: the list would replace the log it was made from.
void RefuseLogAsChosenFile(TRunHost& host, const std::filesystem::path& folder,
                           const TListTarget& target, const TListPlace& place) {
    std::error_code reason;
    if (target.File.empty() || place.Kind != TListPlace::lpReplaced ||
        !std::filesystem::exists(place.File, reason)) {
        return;
    }
    std::filesystem::path log = folder / "log";
    for (std::size_t i = 0; i < host.FileCount(); ++i) {
        const std::string name = host.FileName(i);
        if (!IsLogFileName(name)) {
            continue;
        }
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
    NamingTheFileIfMemoryRunsOut(CannotWrite, place.File, [&] {
        TListFile list = OpenListFile(place);
        for (std::size_t row = 0; row < table.Rows.size(); ++row) {
            list.WriteLine(WriteListLine(table, row, options));
        }
        list.Commit();
    });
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
        log.replace_filename(name);
        NamingTheFileIfMemoryRunsOut(CannotRead, log, [&] {
            const TLogLinesRead read = ReadLogLines(
                log, [&](std::string_view line) { ScanLogLine(table, row, line, mode); });
            table.Rows[row].LineCut = read.LineCut;
        });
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
        const TListPlace place = FindListPlace(target, defaultFile);
        RefuseLogAsChosenFile(host, folder, target, place);
        const TListOptions options = host.ListOptions();
        summary.Logs = ReadLogs(host, folder, options.CategoryMode, table);
        // The list file is made only now: a run stopped while it reads leaves nothing behind.
        WriteList(place, table, options);
    } catch (...) {
        host.HideProgressBar();
        throw;
    }
    host.HideProgressBar();
    NameList(summary, target, defaultFile);
    host.ShowCompletion(summary);
}

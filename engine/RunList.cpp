// SPDX-License-Identifier: GPL-3.0-or-later

#include "RunList.h"

#include "FileError.h"
#include "FileReasons.h"
#include "FolderListing.h"
#include "ListFile.h"
#include "ListFileName.h"
#include "ListLine.h"
#include "ListPlace.h"
#include "LogReaders.h"
#include "ParticipantTable.h"
#include "Remarks.h"
#include "Utf8Path.h"
#include "WorkbookFile.h"

#include <algorithm>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The name a message gives a file: a default one by its name only, a chosen one as it was given.
std::string ShownName(const std::filesystem::path& chosen, const std::filesystem::path& byDefault) {
    return PathToUtf8(chosen.empty() ? byDefault.filename() : chosen);
}

// Where the list went, as the result tells it.
void NameList(TRunResult& result, const TListTarget& target,
              const std::filesystem::path& defaultFile) {
    if (target.StandardOutput) {
        return;
    }
    result.ListPath = target.File.empty() ? defaultFile : target.File;
    result.ListName = ShownName(target.File, defaultFile);
}

// The folder's entries as the run reads them: which of them are logs, the logs' names and the
// names of the other files.
struct TFolderLogs {
    std::vector<bool> EntryIsLog;
    std::vector<std::string> Names;
    std::vector<std::string> Skipped;
};

TFolderLogs FolderLogs(std::vector<std::string> entries) {
    const std::size_t count = entries.size();
    TFolderLogs logs{std::vector<bool>(count), {}, {}};
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = std::move(entries[i]);
        logs.EntryIsLog[i] = IsLogFileName(name);
        if (logs.EntryIsLog[i]) {
            logs.Names.push_back(std::move(name));
        } else {
            logs.Skipped.push_back(std::move(name));
        }
    }
    return logs;
}

// Stops the run when the file is one of the logs (under its own name or through a link): writing
// it would replace the log it was made from.
void RefuseALog(const std::filesystem::path& folder, const TFolderLogs& logs,
                const std::filesystem::path& file, const std::filesystem::path& named) {
    std::error_code reason;
    if (!std::filesystem::exists(file, reason)) {
        return;
    }
    std::filesystem::path log = folder / "log";
    for (const std::string& name : logs.Names) {
        log.replace_filename(name);
        // Compared as the system compares files: inode numbers alone are not to be trusted on
        // every system.
        if (std::filesystem::equivalent(file, log, reason)) {
            throw TFileError(CannotWriteFile, named, ListIsALogError());
        }
    }
}

// A chosen list file or workbook that is one of the logs stops the run before any log is read.
void RefuseLogAsChosenFile(const std::filesystem::path& folder, const TFolderLogs& logs,
                           const TListTarget& target, const TListPlace& place) {
    if (!target.File.empty() && place.Kind == TListPlace::lpReplaced) {
        RefuseALog(folder, logs, place.File, target.File);
    }
    if (target.Workbook != nullptr && !target.WorkbookFile.empty()) {
        RefuseALog(folder, logs, target.WorkbookFile, target.WorkbookFile);
    }
}

// Reads every log into the table; the names of the logs move into their rows.
void ReadLogs(const TRunRequest& request, TRunProgress& progress, TFolderLogs& logs,
              TParticipantTable& table) {
    TLogReaders readers(request.Folder, logs.Names, request.Options, request.ReadingJobs, table);
    std::size_t log = 0;
    for (std::size_t i = 0; i < logs.EntryIsLog.size(); ++i) {
        progress.Reach(i);
        if (logs.EntryIsLog[i]) {
            readers.Take(log);
            // Only the thread that read this log used its name, and it is done with it.
            table.Rows[log].File = std::move(logs.Names[log]);
            ++log;
        }
    }
    readers.Finish();
}

// Puts the workbook in its place and returns its name as the message names it.
std::string PlaceWorkbook(const TListTarget& target, const std::filesystem::path& defaultWorkbook,
                          const TParticipantTable& table, const std::vector<TRemark>& remarks) {
    const std::filesystem::path file =
        target.WorkbookFile.empty() ? defaultWorkbook : target.WorkbookFile;
    WriteWorkbookFile(*target.Workbook, file, table, remarks);
    return ShownName(target.WorkbookFile, defaultWorkbook);
}

// Does what is left of the list's writing once the workbook is in place; a failure says so.
template <class Finish> void AfterTheWorkbook(const std::string& workbook, Finish&& finish) {
    try {
        finish();
    } catch (const TFileError& failure) {
        throw TFileError(failure, "Arkusz został już zapisany w pliku " + workbook + ".");
    }
}

// Writes the table's lines to the place, and the workbook when there is one; returns the
// workbook's name as the message names it. Both are made whole before either is put in place: a
// list that replaces a file is written to its temporary file first, and the workbook put in place
// before its rename; a list on standard output, a device or a pipe, which cannot be taken back,
// goes out only once the workbook is in place. Memory running out on the way names the list's
// file.
std::string WriteList(const TListPlace& place, const TListTarget& target,
                      const std::filesystem::path& defaultWorkbook, const TParticipantTable& table,
                      const TListOptions& options, const std::vector<TRemark>& remarks) {
    try {
        TListFile list = OpenListFile(place);
        const auto writeLines = [&] {
            for (std::size_t row = 0; row < table.Rows.size(); ++row) {
                list.WriteLine(WriteListLine(table, row, options));
            }
        };
        if (target.Workbook == nullptr) {
            writeLines();
            list.Commit();
            return {};
        }
        const bool linesFirst = place.Kind == TListPlace::lpReplaced;
        if (linesFirst) {
            writeLines();
        }
        std::string workbook = PlaceWorkbook(target, defaultWorkbook, table, remarks);
        AfterTheWorkbook(workbook, [&] {
            if (!linesFirst) {
                writeLines();
            }
            list.Commit();
        });
        return workbook;
    } catch (const std::bad_alloc&) {
        throw TFileError(CannotWriteFile, place.File,
                         std::make_error_code(std::errc::not_enough_memory));
    }
}

} // namespace

TRunResult RunList(const TRunRequest& request, TRunProgress& progress) {
    TParticipantTable table;
    std::vector<std::string> entries = ListFolderFiles(request.Folder);

    const std::filesystem::path& folder = request.Folder;
    const TListTarget& target = request.Target;
    const TListOptions& options = request.Options;
    const std::filesystem::path defaultFile = folder / PathFromUtf8(ListFileName(request.DateText));
    const std::filesystem::path defaultWorkbook = WorkbookFileFor(defaultFile);
    TRunResult result;
    try {
        const TListPlace place = FindListPlace(target, defaultFile);
        TFolderLogs logs = FolderLogs(std::move(entries));
        RefuseLogAsChosenFile(folder, logs, target, place);
        progress.Begin(logs.EntryIsLog);
        ReadLogs(request, progress, logs, table);
        if (!options.Cabrillo3) {
            result.UnreadCabrillo3Logs = static_cast<std::size_t>(
                std::count_if(table.Rows.begin(), table.Rows.end(),
                              [](const TParticipant& row) { return row.Cabrillo3Tags; }));
        }
        result.Logs = table.Rows.size();
        // Decoded first, so that the report counts a long value as the list lays it out: in
        // characters in a UTF-8 list.
        if (options.Utf8) {
            DecodeToUtf8(table);
        }
        result.Remarks = FindRemarks(table, logs.Skipped);
        // The list file is made only now: a run stopped while it reads leaves nothing behind.
        result.WorkbookName =
            WriteList(place, target, defaultWorkbook, table, options, result.Remarks);
    } catch (const std::bad_alloc&) {
        // Memory running out before the list is written, and outside any one log's reading.
        throw TFileError("Nie można odczytać katalogu", folder,
                         std::make_error_code(std::errc::not_enough_memory));
    }
    NameList(result, target, defaultFile);
    return result;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "RunList.h"

#include "FileError.h"
#include "FileReasons.h"
#include "FolderListing.h"
#include "ListFile.h"
#include "ListFileName.h"
#include "ListLine.h"
#include "ListPlace.h"
#include "LogFile.h"
#include "LogReaders.h"
#include "ParticipantTable.h"
#include "Remarks.h"
#include "Utf8Path.h"
#include "WorkbookFile.h"
#include "crosscheck/CheckFiles.h"
#include "crosscheck/CheckRemarks.h"
#include "crosscheck/CheckTexts.h"
#include "crosscheck/QsoRows.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Where the run would check for an interrupt: a stop asked for ends it here, before any file is put
// in place.
void StopIfAsked(const std::stop_token& stop) {
    if (stop.stop_requested()) {
        throw TRunStopped();
    }
}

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

// The QSO check of a run: what it gathers while the logs are read, what it finds, and where its
// files go.
struct TRunCheck {
    TCheckOptions Options;
    TCheckFiles Files;
    std::size_t Jobs = 1; // threads that make and write the reports
    TCheckInput Input = {};
    TCheckResult Result = {};
};

// The check's files go beside the file the list replaces, named after it, as the list was named
// (after the file a link leads to), else in the folder under the default names.
TCheckFiles CheckFilesOf(const TListTarget& target, const TListPlace& place,
                         const std::filesystem::path& defaultFile) {
    if (place.Kind != TListPlace::lpReplaced) {
        return CheckFilesFor(defaultFile);
    }
    if (target.File.empty()) {
        return CheckFilesFor(place.File);
    }
    std::error_code ignored;
    const bool link =
        std::filesystem::is_symlink(std::filesystem::symlink_status(target.File, ignored));
    return CheckFilesFor(link ? place.File : target.File);
}

// A chosen list file, workbook or check table that is one of the logs, or a check table named like
// a folder, stops the run before any log is read.
void RefuseLogAsChosenFile(const std::filesystem::path& folder, const TFolderLogs& logs,
                           const TListTarget& target, const TListPlace& place,
                           const TRunCheck* check) {
    if (!target.File.empty() && place.Kind == TListPlace::lpReplaced) {
        RefuseALog(folder, logs, place.File, target.File);
    }
    if (check != nullptr) {
        RefuseALog(folder, logs, check->Files.Table, check->Files.Table);
        // Found only once the reports are in place, it would leave the check's files half
        // replaced.
        std::error_code ignored;
        if (std::filesystem::is_directory(std::filesystem::status(check->Files.Table, ignored))) {
            throw TFileError(CannotWriteFile, check->Files.Table,
                             std::make_error_code(std::errc::is_a_directory));
        }
    }
    if (target.Workbook != nullptr && !target.WorkbookFile.empty()) {
        RefuseALog(folder, logs, target.WorkbookFile, target.WorkbookFile);
    }
}

// Reads every log into the table; the names of the logs move into their rows.
void ReadLogs(const TRunRequest& request, TRunProgress& progress, TFolderLogs& logs,
              TParticipantTable& table, TCheckInput* check) {
    TLogReaders readers(request.Folder, logs.Names, request.Options, request.ReadingJobs, table,
                        check);
    std::size_t log = 0;
    for (std::size_t i = 0; i < logs.EntryIsLog.size(); ++i) {
        progress.Reach(i);
        StopIfAsked(request.Stop);
        if (logs.EntryIsLog[i]) {
            readers.Take(log);
            // Only the thread that read this log used its name, and it is done with it.
            table.Rows[log].File = std::move(logs.Names[log]);
            ++log;
        }
    }
    readers.Finish();
}

// Does what is left of the writing once some of the files are in place; a failure says which.
template <class Finish> void Afterwards(const std::string& done, Finish&& finish) {
    if (done.empty()) {
        finish();
        return;
    }
    try {
        finish();
    } catch (const TFileError& failure) {
        throw TFileError(failure, done);
    }
}

// The name a message gives one of the check's files: its name only beside a default list.
std::string ShownCheckName(const std::filesystem::path& file, const TListTarget& target) {
    return PathToUtf8(target.File.empty() ? file.filename() : file);
}

// Writes the check's table and its reports, then puts them in place (the reports first); returns
// the sentence a later failure adds. The reports' lines are read again from the logs. Each report
// is a step of the check's progress.
std::string PlaceCheckFiles(const TRunCheck& check, const TListTarget& target,
                            const std::filesystem::path& folder, bool utf8,
                            const std::stop_token& stop, TRunProgress& progress) {
    // Called on several threads at once: each log has its own path and buffer.
    const auto readLog = [&](std::size_t log, const std::function<void(std::string_view)>& onLine) {
        StopIfAsked(stop);
        const std::filesystem::path path = folder / PathFromUtf8(check.Input.Logs()[log].File);
        const auto buffer = std::make_unique_for_overwrite<char[]>(LogReadBufferSize);
        ReadLogLines(path, std::span(buffer.get(), LogReadBufferSize), onLine);
    };
    const auto reported = [&] {
        StopIfAsked(stop);
        progress.CheckStep();
    };
    const auto reports = WriteReportFolder(check.Files.Reports, check.Input, check.Result, utf8,
                                           readLog, check.Jobs, reported);
    const auto checkTable = WriteCheckTable(check.Files.Table, check.Input, check.Result, utf8);
    StopIfAsked(stop);
    reports->Commit();
    const std::string reportsName = ShownCheckName(check.Files.Reports, target);
    Afterwards("Raporty kontroli QSO zostały już zapisane w katalogu " + reportsName + ".",
               [&] { checkTable->Commit(); });
    return "Kontrola QSO została już zapisana w pliku " +
           ShownCheckName(check.Files.Table, target) + " i katalogu " + reportsName + ".";
}

// Writes the table's lines to the place, the check's files and the workbook when there are any;
// returns the workbook's name as the message names it. All are made whole before any is put in
// place: a list that replaces a file is written to its temporary file first, and the others put
// in place before its rename; a list on standard output, a device or a pipe, which cannot be taken
// back, goes out only once they are in place. Memory running out on the way names the list's
// file. A stop asked for is heeded until the first of them is put in place.
std::string WriteList(const TListPlace& place, const TListTarget& target,
                      const std::filesystem::path& defaultWorkbook, const TParticipantTable& table,
                      const TListOptions& options, const std::vector<TRemark>& remarks,
                      const TRunCheck* check, const std::filesystem::path& folder,
                      const std::stop_token& stop, TRunProgress& progress) {
    try {
        TListFile list = OpenListFile(place);
        const auto writeLines = [&] {
            for (std::size_t row = 0; row < table.Rows.size(); ++row) {
                list.WriteLine(WriteListLine(table, row, options));
            }
        };
        const bool linesFirst = place.Kind == TListPlace::lpReplaced;
        if (linesFirst) {
            writeLines();
        }
        std::string done;
        if (check != nullptr) {
            done = PlaceCheckFiles(*check, target, folder, options.Utf8, stop, progress);
        }
        std::string workbook;
        if (target.Workbook != nullptr) {
            if (done.empty()) {
                StopIfAsked(stop);
            }
            Afterwards(done, [&] {
                const std::filesystem::path file =
                    target.WorkbookFile.empty() ? defaultWorkbook : target.WorkbookFile;
                if (check == nullptr) {
                    WriteWorkbookFile(*target.Workbook, file, table, remarks);
                } else {
                    const TCheckSheets sheets = CheckSheetsOf(check->Input, check->Result);
                    WriteWorkbookFile(*target.Workbook, file, table, remarks, &sheets);
                }
            });
            workbook = ShownName(target.WorkbookFile, defaultWorkbook);
            done += (done.empty() ? "" : " ") + std::string("Arkusz został już zapisany w pliku ") +
                    workbook + ".";
        }
        if (done.empty()) {
            StopIfAsked(stop);
        }
        Afterwards(done, [&] {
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
    std::optional<TRunCheck> check;
    try {
        const TListPlace place = FindListPlace(target, defaultFile);
        if (request.Check) {
            check.emplace(TRunCheck{*request.Check, CheckFilesOf(target, place, defaultFile),
                                    request.ReadingJobs});
        }
        TFolderLogs logs = FolderLogs(std::move(entries));
        RefuseLogAsChosenFile(folder, logs, target, place, check ? &*check : nullptr);
        progress.Begin(logs.EntryIsLog);
        ReadLogs(request, progress, logs, table, check ? &check->Input : nullptr);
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
        if (check) {
            StopIfAsked(request.Stop);
            // The check of the QSOs, then each log's report.
            progress.BeginCheck(check->Input.Logs().size() + 1);
            check->Result = CrossCheck(check->Input, check->Options, request.ReadingJobs);
            progress.CheckStep();
            result.Check = SummaryOf(check->Input, check->Result);
            AddCheckRemarks(result.Remarks, check->Input, check->Result);
        }
        // The list file is made only now: a run stopped while it reads leaves nothing behind.
        result.WorkbookName =
            WriteList(place, target, defaultWorkbook, table, options, result.Remarks,
                      check ? &*check : nullptr, folder, request.Stop, progress);
    } catch (const std::bad_alloc&) {
        // Memory running out before the list is written, and outside any one log's reading.
        throw TFileError("Nie można odczytać katalogu", folder,
                         std::make_error_code(std::errc::not_enough_memory));
    }
    NameList(result, target, defaultFile);
    if (check) {
        result.CheckTableName = ShownCheckName(check->Files.Table, target);
        result.CheckReportsName = ShownCheckName(check->Files.Reports, target);
    }
    return result;
}

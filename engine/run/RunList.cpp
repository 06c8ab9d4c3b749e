// SPDX-License-Identifier: GPL-3.0-or-later

#include "RunList.h"

#include "FileError.h"
#include "FileReasons.h"
#include "FolderListing.h"
#include "InstalledFiles.h"
#include "Joined.h"
#include "ListFile.h"
#include "ListFileName.h"
#include "ListLine.h"
#include "ListPlace.h"
#include "LogReaders.h"
#include "ParticipantTable.h"
#include "Platform.h"
#include "Remarks.h"
#include "SkippedFile.h"
#include "TemporaryFile.h"
#include "Utf8Path.h"
#include "WorkbookFile.h"
#include "crosscheck/CheckFiles.h"
#include "crosscheck/CheckRemarks.h"
#include "crosscheck/CheckScores.h"
#include "crosscheck/CheckTexts.h"
#include "crosscheck/CrossCheck.h"
#include "crosscheck/QsoRows.h"
#include "crosscheck/QuotedLines.h"
#include "scores/CountryFile.h"
#include "scores/CountryLookup.h"
#include "scores/EntrantScores.h"
#include "scores/ResultsFile.h"
#include "scores/ResultsPage.h"
#include "scores/RulesChoice.h"
#include "scores/RulesFile.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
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
    std::vector<std::string> Rules; // rules files, read for scoring, never skipped
};

TFolderLogs FolderLogs(std::vector<std::string> entries) {
    const std::size_t count = entries.size();
    TFolderLogs logs{std::vector<bool>(count), {}, {}, {}};
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = std::move(entries[i]);
        logs.EntryIsLog[i] = IsLogFileName(name);
        if (logs.EntryIsLog[i]) {
            logs.Names.push_back(std::move(name));
        } else if (IsRulesFileName(name)) {
            logs.Rules.push_back(std::move(name));
        } else {
            logs.Skipped.push_back(std::move(name));
        }
    }
    return logs;
}

// The skipped files, each with the kind of its remark.
std::vector<TSkippedFile> SkippedFiles(const std::filesystem::path& folder,
                                       const std::vector<std::string>& names) {
    std::vector<TSkippedFile> files;
    files.reserve(names.size());
    for (const std::string& name : names) {
        files.push_back({name, SkippedFileKind(folder / PathFromUtf8(name))});
    }
    return files;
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

// The check's files and the results go beside the file the list replaces, named after it, as the
// list was named (after the file a link leads to), else in the folder under the default names.
std::filesystem::path OutputsBeside(const TListTarget& target, const TListPlace& place,
                                    const std::filesystem::path& defaultFile) {
    if (place.Kind != TListPlace::lpReplaced) {
        return defaultFile;
    }
    if (target.File.empty()) {
        return place.File;
    }
    std::error_code ignored;
    const bool link =
        std::filesystem::is_symlink(std::filesystem::symlink_status(target.File, ignored));
    return link ? place.File : target.File;
}

// The scores of a run: its rules, where the results go, and their lines once the logs are scored.
struct TRunScores {
    std::filesystem::path RulesFile;
    TContestRules Rules;
    std::filesystem::path Results;
    std::filesystem::path Page; // the results page, beside the results
    std::vector<std::string> Lines = {};
    std::vector<std::string> PageLines = {};
    std::vector<TScoreRow> Rows = {}; // the workbook's
    TCheckScores Check = {};          // for the check's reports and QSO sheet, with the check
};

// The rules the request names, else the folder's own rules file; none without either.
std::optional<TRunScores> RunScoresOf(const TRunRequest& request, const TFolderLogs& logs,
                                      const std::filesystem::path& beside) {
    std::filesystem::path file = request.RulesFile;
    if (file.empty()) {
        const std::optional<std::string> inFolder = FolderRulesFile(logs.Rules);
        if (!inFolder) {
            return std::nullopt;
        }
        file = request.Folder / PathFromUtf8(*inFolder);
    }
    TContestRules rules = ReadRulesFile(file);
    return TRunScores{file, std::move(rules), ResultsFileFor(beside), ResultsPageFor(beside)};
}

// What the results page says besides the scores: the run's day, and with the check each log's
// report, by the names the reports' folder will give them.
TResultsPageInput PageInput(const TRunRequest& request, const TRunCheck* check,
                            const TCountryLookup& lookup) {
    TResultsPageInput input{.DateText = request.DateText,
                            .ReportsFolder = {},
                            .Reports = {},
                            .CountryName = [&lookup](std::string_view call) {
                                const std::optional<TCallCountry> country =
                                    lookup.Countries().CountryOf(call);
                                return country ? std::string(country->Name) : std::string();
                            }};
    if (check != nullptr) {
        input.ReportsFolder = PathToUtf8(check->Files.Reports.filename());
        const std::vector<std::string> names =
            ReportFileNamesIn(check->Files.Reports, check->Input, check->Result);
        for (std::size_t log = 0; log < names.size(); ++log) {
            input.Reports.emplace(check->Input.Logs()[log].File, names[log]);
        }
    }
    return input;
}

// The rules' period in the check's minutes; a period that is not two real moments, the end not
// before the start, stops the run naming the file.
TCheckOptions::TPeriod RulesPeriod(const TCheckingRules& checking,
                                   const std::filesystem::path& file) {
    if (checking.PeriodStart && checking.PeriodEnd) {
        const std::optional<std::int32_t> from = MinuteOfMoment(*checking.PeriodStart);
        const std::optional<std::int32_t> to = MinuteOfMoment(*checking.PeriodEnd);
        if (from && to && *from <= *to) {
            return {*from, *to};
        }
    }
    throw TRulesError("Zły okres zawodów (checking: period) w pliku zasad " +
                      PathToUtf8(file.filename()) +
                      ": potrzebne start i end, prawdziwe chwile, end nie przed start.");
}

// The check's options: each one the front end gave, else the rules file's, else the check's own.
TCheckOptions CheckOptionsOf(const TCheckRequest& given, const TRunScores* scores) {
    TCheckOptions options;
    options.AnyMode = given.AnyMode;
    const TCheckingRules* rules =
        scores != nullptr && scores->Rules.Checking ? &*scores->Rules.Checking : nullptr;
    if (rules != nullptr) {
        options.RepeatMinutes = rules->Repeat;
        options.WindowMinutes = rules->TimeWindow.value_or(options.WindowMinutes);
        if (rules->PeriodStart || rules->PeriodEnd) {
            options.Period = RulesPeriod(*rules, scores->RulesFile);
        }
    }
    if (given.RepeatMinutes) {
        options.RepeatMinutes = given.RepeatMinutes;
    }
    options.WindowMinutes = given.WindowMinutes.value_or(options.WindowMinutes);
    if (given.Period) {
        options.Period = given.Period;
    }
    return options;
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

// Reads every log into the table; the names of the logs move into their rows. Where asked, each
// log of the input keeps the header lines the scores read.
void ReadLogs(const TRunRequest& request, TRunProgress& progress, TFolderLogs& logs,
              TParticipantTable& table, TCheckInput* check, THeaderLines* headerLines) {
    TLogReaders readers(request.Folder, logs.Names, request.Options, request.ReadingJobs, table,
                        check, headerLines);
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

// The workbook's file: the chosen one, else the default name.
const std::filesystem::path& WorkbookOf(const TListTarget& target,
                                        const std::filesystem::path& defaultWorkbook) {
    return target.WorkbookFile.empty() ? defaultWorkbook : target.WorkbookFile;
}

// Stops the run, naming the first target that could not be replaced, in the order they are put in
// place: the workbook, the list, then the check's files. Checked before any log is read, so that
// no run puts some of its outputs in place and then finds that the others cannot follow.
void RefuseUnreplaceableTargets(const TListTarget& target, const TListPlace& place,
                                const std::filesystem::path& defaultWorkbook,
                                const TRunCheck* check) {
    if (target.Workbook != nullptr) {
        RefuseUnreplaceableFile(WorkbookOf(target, defaultWorkbook));
    }
    if (place.Kind == TListPlace::lpReplaced) {
        RefuseUnreplaceableFile(place.File);
    }
    if (check != nullptr) {
        RefuseUnreplaceableCheckFiles(check->Files);
    }
}

// The name a message gives one of the check's files: its name only beside a default list.
std::string ShownCheckName(const std::filesystem::path& file, const TListTarget& target) {
    return PathToUtf8(target.File.empty() ? file.filename() : file);
}

// What is in place already, as the sentences a later failure adds.
class TPlacedOutputs {
public:
    // Does the step; a failure says what was in place before it.
    template <class Step> void After(Step&& step) const {
        if (Sentences.empty()) {
            step();
            return;
        }
        try {
            step();
        } catch (const TFileError& failure) {
            throw TFileError(failure, Joined(Sentences, " "));
        }
    }
    // Says the sentence from now on, in place of the last one when replacesLast.
    void Add(std::string sentence, bool replacesLast = false) {
        if (replacesLast) {
            Sentences.pop_back();
        }
        Sentences.push_back(std::move(sentence));
    }

private:
    std::vector<std::string> Sentences;
};

// Every output of a run, made whole beside its target (the list only where it replaces a file),
// flushed to the disk and ready to be put in place.
struct TReadyOutputs {
    TListFile List;
    std::unique_ptr<TWorkbookFile> Workbook;
    std::unique_ptr<TWholeFolder> Reports;
    std::unique_ptr<TListFile> CheckTable;
    std::unique_ptr<TListFile> Results;
    std::unique_ptr<TListFile> Page;
};

// Puts the ready outputs in place one after another, the workbook, the list, the reports, the
// check's table, the results and their page, with interrupts held back until the last is: an
// interrupt then ends the run only once they all are. A failure on the way says which were in place
// already.
void PutInPlace(TReadyOutputs& outputs, TPlacedOutputs& placed, const TListTarget& target,
                const std::string& listName, const std::string& workbookName,
                const TRunCheck* check, const TRunScores* scores) {
    WithInterruptsHeld([&] {
        if (outputs.Workbook) {
            placed.After([&] { outputs.Workbook->Commit(); });
            placed.Add("Arkusz został już zapisany w pliku " + workbookName + ".");
        }
        if (!listName.empty()) {
            placed.After([&] { outputs.List.Commit(); });
            placed.Add("Lista została już zapisana w pliku " + listName + ".");
        }
        if (check != nullptr) {
            const std::string reportsName = ShownCheckName(check->Files.Reports, target);
            placed.After([&] { outputs.Reports->PutInPlace(); });
            placed.Add("Raporty kontroli QSO zostały już zapisane w katalogu " + reportsName + ".");
            placed.After([&] { outputs.CheckTable->Commit(); });
            placed.Add("Kontrola QSO została już zapisana w pliku " +
                           ShownCheckName(check->Files.Table, target) + " i katalogu " +
                           reportsName + ".",
                       true);
        }
        if (scores != nullptr) {
            placed.After([&] { outputs.Results->Commit(); });
            placed.Add("Wyniki zawodów zostały już zapisane w pliku " +
                       ShownCheckName(scores->Results, target) + ".");
            placed.After([&] { outputs.Page->Commit(); });
            placed.Add("Wyniki zawodów zostały już zapisane w plikach " +
                           ShownCheckName(scores->Results, target) + " i " +
                           ShownCheckName(scores->Page, target) + ".",
                       true);
        }
    });
}

// Writes the table's lines to the place, the check's files and the workbook when there are any;
// returns the workbook's name as the message names it. Every output is made whole and put on the
// disk before the first is put in place; a list on standard output, a device or a pipe, which
// cannot be taken back, goes out only once all the others are in place. Memory running out on the
// way names the list's file. A stop asked for is heeded until the first of them is put in
// place.
std::string WriteList(const TListPlace& place, const TListTarget& target,
                      const std::filesystem::path& defaultFile,
                      const std::filesystem::path& defaultWorkbook, const TParticipantTable& table,
                      const TListOptions& options, const std::vector<TRemark>& remarks,
                      const TRunCheck* check, const TRunScores* scores,
                      const std::filesystem::path& folder, const std::stop_token& stop,
                      TRunProgress& progress) {
    try {
        TReadyOutputs outputs{OpenListFile(place), nullptr, nullptr, nullptr, nullptr, nullptr};
        const auto writeLines = [&] {
            for (std::size_t row = 0; row < table.Rows.size(); ++row) {
                outputs.List.WriteLine(WriteListLine(table, row, options));
            }
        };
        const bool replacesAFile = place.Kind == TListPlace::lpReplaced;
        if (replacesAFile) {
            writeLines();
        }
        if (check != nullptr) {
            // The reports' lines are read again from the logs, which must be the files that were
            // read; each report is a step of the check's progress.
            const auto reported = [&] {
                StopIfAsked(stop);
                progress.CheckStep();
            };
            outputs.Reports = WriteReportFolder(
                check->Files.Reports, check->Input, check->Result,
                [&] { return QuotedLinesOfLogs(folder, check->Input); }, check->Jobs, reported,
                scores != nullptr ? &scores->Check : nullptr);
            outputs.Reports->Finish();
            outputs.CheckTable = WriteCheckTable(check->Files.Table, check->Input, check->Result);
            outputs.CheckTable->Finish();
        }
        if (scores != nullptr) {
            outputs.Results = std::make_unique<TListFile>(scores->Results);
            for (const std::string& line : scores->Lines) {
                outputs.Results->WriteLine(line);
            }
            outputs.Results->Finish();
            outputs.Page = std::make_unique<TListFile>(scores->Page);
            for (const std::string& line : scores->PageLines) {
                outputs.Page->WriteLine(line);
            }
            outputs.Page->Finish();
        }
        std::string workbookName;
        if (target.Workbook != nullptr) {
            const std::filesystem::path& file = WorkbookOf(target, defaultWorkbook);
            const std::vector<TScoreRow>* rows = scores != nullptr ? &scores->Rows : nullptr;
            if (check == nullptr) {
                outputs.Workbook = std::make_unique<TWorkbookFile>(*target.Workbook, file, table,
                                                                   remarks, nullptr, rows);
            } else {
                const TCheckSheets sheets = CheckSheetsOf(
                    check->Input, check->Result, scores != nullptr ? &scores->Check : nullptr);
                outputs.Workbook = std::make_unique<TWorkbookFile>(*target.Workbook, file, table,
                                                                   remarks, &sheets, rows);
            }
            workbookName = ShownName(target.WorkbookFile, defaultWorkbook);
        }
        if (replacesAFile) {
            outputs.List.Finish();
        }
        // Every output is ready. Until here a failure, an interrupt or a stop leaves every earlier
        // output as it was; from here on the renames are done, all of them.
        StopIfAsked(stop);
        TPlacedOutputs placed;
        PutInPlace(outputs, placed, target,
                   replacesAFile ? ShownName(target.File, defaultFile) : std::string(),
                   workbookName, check, scores);
        if (!replacesAFile) {
            placed.After([&] {
                writeLines();
                outputs.List.Commit();
            });
        }
        if (outputs.Reports) {
            outputs.Reports->RemoveReplaced();
        }
        return workbookName;
    } catch (const std::bad_alloc&) {
        throw TFileError(CannotWriteFile, place.File,
                         std::make_error_code(std::errc::not_enough_memory));
    }
}

// What sending the reports needs: the contest's name, the record's and the messages' places
// beside the list, and each checked log's call, address (the list's, whole) and report.
TMailing MailingOf(const TRunCheck& check, const TParticipantTable& table,
                   const std::filesystem::path& beside, const std::filesystem::path& folder,
                   const TRunScores* scores) {
    TMailing mailing;
    if (scores != nullptr && !scores->Rules.Name.empty()) {
        mailing.ContestName = scores->Rules.Name;
    } else {
        const std::filesystem::path whole = std::filesystem::absolute(folder).lexically_normal();
        mailing.ContestName =
            PathToUtf8(whole.has_filename() ? whole.filename() : whole.parent_path().filename());
    }
    mailing.Record = beside.parent_path() / PathFromUtf8("zestawnik wysłane.txt");
    mailing.DryRunFolder = beside.parent_path() / PathFromUtf8("do wysłania");
    std::map<std::string_view, const TParticipant*> rows;
    for (const TParticipant& row : table.Rows) {
        rows.emplace(row.File, &row);
    }
    const std::vector<std::string> names =
        ReportFileNamesIn(check.Files.Reports, check.Input, check.Result);
    for (std::size_t log = 0; log < check.Input.Logs().size(); ++log) {
        if (!check.Result.Logs[log].Checked) {
            continue;
        }
        const auto row = rows.find(check.Input.Logs()[log].File);
        // A log without a call goes by its file's name.
        std::string call = LogText(check.Input, log, LogCall(check.Input, log));
        mailing.Letters.push_back(
            {call.empty() ? LogText(check.Input, log, check.Input.Logs()[log].File) : call,
             row == rows.end() ? std::string() : row->second->Fields[colEmail],
             check.Files.Reports / PathFromUtf8(names[log])});
    }
    return mailing;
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
    std::optional<TRunScores> scores;
    try {
        const TListPlace place = FindListPlace(target, defaultFile);
        const std::filesystem::path beside = OutputsBeside(target, place, defaultFile);
        TFolderLogs logs = FolderLogs(std::move(entries));
        scores = RunScoresOf(request, logs, beside);
        if (request.Check) {
            check.emplace(TRunCheck{CheckOptionsOf(*request.Check, scores ? &*scores : nullptr),
                                    CheckFilesFor(beside), request.ReadingJobs});
        }
        RefuseLogAsChosenFile(folder, logs, target, place, check ? &*check : nullptr);
        RefuseUnreplaceableTargets(target, place, defaultWorkbook, check ? &*check : nullptr);
        std::optional<TCountryLookup> lookup;
        std::optional<TCheckInput> scoredInput;
        if (scores) {
            for (const std::filesystem::path& file : {scores->Results, scores->Page}) {
                RefuseALog(folder, logs, file, file);
                RefuseUnreplaceableFile(file);
            }
            // Read once a run, before any log.
            lookup.emplace(ReadCountryTable(request.CountryFile.empty() ? InstalledCountryFile()
                                                                        : request.CountryFile));
            if (!check) {
                scoredInput.emplace();
            }
        }
        TCheckInput* input = check ? &check->Input : scoredInput ? &*scoredInput : nullptr;
        progress.Begin(logs.EntryIsLog);
        THeaderLines headerLines;
        ReadLogs(request, progress, logs, table, input, scores ? &headerLines : nullptr);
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
        result.Remarks = FindRemarks(table, SkippedFiles(folder, logs.Skipped));
        if (check) {
            StopIfAsked(request.Stop);
            // The check of the QSOs, then each log's report.
            progress.BeginCheck(check->Input.Logs().size() + 1);
            check->Result = CrossCheck(check->Input, check->Options, request.ReadingJobs);
            progress.CheckStep();
            result.Check = SummaryOf(check->Input, check->Result);
            AddCheckRemarks(result.Remarks, check->Input, check->Result);
        }
        if (scores) {
            StopIfAsked(request.Stop);
            if (check && target.Workbook != nullptr) {
                // The QSO sheet's points and multipliers, a few bytes a QSO.
                scores->Check.Qsos.assign(input->Qsos().size(), 0);
            }
            const std::vector<TEntrantScore> entrants =
                ScoreEntrants(scores->Rules, *lookup, folder, *input, headerLines,
                              check ? &check->Result : nullptr, request.ReadingJobs,
                              check ? &scores->Check : nullptr);
            scores->Lines = ResultsLines(scores->Rules, entrants);
            scores->PageLines = ResultsPage(scores->Rules, entrants,
                                            PageInput(request, check ? &*check : nullptr, *lookup));
            if (target.Workbook != nullptr) {
                scores->Rows = ResultsRows(scores->Rules, entrants);
            }
            for (const TEntrantScore& entrant : entrants) {
                if (!entrant.Remark.empty()) {
                    result.Remarks.push_back(TRemark{.Kind = TRemarkKind::Category,
                                                     .CallSign = entrant.Call,
                                                     .Files = {entrant.File},
                                                     .Text = entrant.Remark});
                }
            }
        }
        // The list file is made only now: a run stopped while it reads leaves nothing behind.
        result.WorkbookName = WriteList(
            place, target, defaultFile, defaultWorkbook, table, options, result.Remarks,
            check ? &*check : nullptr, scores ? &*scores : nullptr, folder, request.Stop, progress);
        if (check) {
            result.CheckTableName = ShownCheckName(check->Files.Table, target);
            result.CheckReportsName = ShownCheckName(check->Files.Reports, target);
            result.Mailing = MailingOf(*check, table, beside, folder, scores ? &*scores : nullptr);
        }
    } catch (const std::bad_alloc&) {
        // Memory running out before the list is written, and outside any one log's reading.
        throw TFileError("Nie można odczytać katalogu", folder,
                         std::make_error_code(std::errc::not_enough_memory));
    }
    NameList(result, target, defaultFile);
    if (scores) {
        result.RulesName =
            scores->Rules.Name + " (" + PathToUtf8(scores->RulesFile.filename()) + ")";
        result.ResultsName = ShownCheckName(scores->Results, target);
        result.ResultsPageName = ShownCheckName(scores->Page, target);
    }
    if (check) {
        result.CheckTableName = ShownCheckName(check->Files.Table, target);
        result.CheckReportsName = ShownCheckName(check->Files.Reports, target);
    }
    return result;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckInput.h"
#include "CheckVerdicts.h"
#include "EntrantReport.h"
#include "ListFile.h"
#include "WholeFolder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Where the check's files go: beside the list, named after it.
struct TCheckFiles {
    std::filesystem::path Table;   // "<list's name> kontrola.txt"
    std::filesystem::path Reports; // "<list's name> raporty"
};

// The check's files that go with a list file: its name without its extension, then the file's.
TCheckFiles CheckFilesFor(const std::filesystem::path& listFile);

// The reports' file names in the folder of reports, by log (empty for a log not checked), as the
// folder's file system allows them.
std::vector<std::string> ReportFileNamesIn(const std::filesystem::path& folder,
                                           const TCheckInput& input, const TCheckResult& result);

// Throws TFileError naming the first of the check's files whose target could not be replaced, in
// the order they are put in place: the reports' folder (as CheckReportFolderReplaceable checks
// it), then the table.
void RefuseUnreplaceableCheckFiles(const TCheckFiles& files);

// The check's table, written and ready to be put in its place by Commit.
std::unique_ptr<TListFile> WriteCheckTable(const std::filesystem::path& file,
                                           const TCheckInput& input, const TCheckResult& result);

// Throws TFileError when an earlier folder of reports stands at that name that cannot be replaced:
// a link or no folder, another user's, or one that holds anything but this program's reports.
void CheckReportFolderReplaceable(const std::filesystem::path& folder);

// The folder of reports, one a checked log, written and ready to be put in its place
// (checked first as CheckReportFolderReplaceable checks it).
// The reports are made and written on up to jobs threads, each file as it is made, the lines
// they quote read again as they are quoted, through a reader that quotedLines makes for each
// thread, and reported (when set) is called on the thread that wrote each log's report (or found
// it has none); what it throws stops the writing. Folders of reports that killed runs left beside
// it an hour ago or more go first. With the scores, each scored log's report has its score.
std::unique_ptr<TWholeFolder>
WriteReportFolder(const std::filesystem::path& folder, const TCheckInput& input,
                  const TCheckResult& result, const TQuotedLinesMaker& quotedLines,
                  std::size_t jobs = 1, const std::function<void()>& reported = {},
                  const TCheckScores* scores = nullptr);

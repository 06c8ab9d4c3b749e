// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CrossCheck.h"
#include "EntrantReport.h"
#include "ListFile.h"
#include "WholeFolder.h"

#include <filesystem>
#include <functional>
#include <memory>

// Where the check's files go: beside the list, named after it.
struct TCheckFiles {
    std::filesystem::path Table;   // "<list's name> kontrola.txt"
    std::filesystem::path Reports; // "<list's name> raporty"
};

// The check's files that go with a list file: its name without its extension, then the file's.
TCheckFiles CheckFilesFor(const std::filesystem::path& listFile);

// The check's table, written and ready to be put in its place by Commit.
std::unique_ptr<TListFile> WriteCheckTable(const std::filesystem::path& file,
                                           const TCheckInput& input, const TCheckResult& result,
                                           bool utf8);

// The folder of reports, one a checked log, written and ready to be put in its place by Commit.
// The lines the reports print are read again through readLog, each log that has one once; the
// lines are read and the reports made and written on up to jobs threads, and reported (when set)
// is called on the thread that wrote each log's report (or found it has none); what it throws stops
// the writing. Folders of reports that killed runs left beside it an hour ago or more go first.
std::unique_ptr<TWholeFolder> WriteReportFolder(const std::filesystem::path& folder,
                                                const TCheckInput& input,
                                                const TCheckResult& result, bool utf8,
                                                const TReadLog& readLog, std::size_t jobs = 1,
                                                const std::function<void()>& reported = {});

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CrossCheck.h"
#include "SafeFileNames.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Passes every line of the log (an index into the input's logs) to onLine, in order.
using TReadLog =
    std::function<void(std::size_t log, const std::function<void(std::string_view)>& onLine)>;

// The text of the QSO lines the reports print, and only those: the rest is never kept.
class TReportLines {
public:
    // The line's text; empty for a QSO not gathered.
    std::string_view Text(std::uint32_t qso) const;

private:
    friend TReportLines GatherReportLines(const TCheckInput& input,
                                          const std::vector<std::uint32_t>& qsos,
                                          const TReadLog& readLog, std::size_t jobs);

    // The lines of one log's QSOs, one after another.
    struct TLogLines {
        std::size_t First = 0; // the index of its first QSO in Qsos
        std::string Texts;
    };

    std::vector<std::uint32_t> Qsos;
    // Where each QSO's line ends in its log's Texts.
    std::vector<std::size_t> Ends;
    std::vector<TLogLines> Logs;
};

// The QSOs whose lines the reports print, in the input's order: each QSO of a report's sections,
// and the partner's QSO shown beside it.
std::vector<std::uint32_t> ReportedQsos(const TCheckInput& input, const TCheckResult& result);

// Reads the lines of the QSOs given (in the input's order), each log that holds one once, on up
// to jobs threads: readLog is called from as many at once.
TReportLines GatherReportLines(const TCheckInput& input, const std::vector<std::uint32_t>& qsos,
                               const TReadLog& readLog, std::size_t jobs = 1);

// The name of each checked log's report, safe, fitting and unique by the rules of the folder's
// file system (SafeFileNames): its call upper-cased ("LOG" before one that is empty or starts
// with '.'), then, where its station has several checked logs (EDI logs of different bands), a
// space and its band as written, and ".txt". Empty for a log not checked.
std::vector<std::string> ReportFileNames(const TCheckInput& input, const TCheckResult& result,
                                         const TFileNameRules& rules = {});

// One checked log's report: its totals, then a section for each kind of problem, each QSO as its
// line with its number, and the partner's line where there is one; CR LF line ends, in UTF-8
// whatever the list is written in: a report goes to entrants of any language.
std::string EntrantReport(const TCheckInput& input, const TCheckResult& result, std::size_t log,
                          const TReportLines& lines);

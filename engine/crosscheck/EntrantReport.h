// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckInput.h"
#include "CheckScores.h"
#include "CheckVerdicts.h"
#include "QuotedLines.h"
#include "SafeFileNames.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A QSO line's exchanges, read again as the check read them: views into the line and the tokens.
struct TLineExchanges {
    std::span<const std::string_view> Sent;
    std::span<const std::string_view> Received;
};

// The exchanges of the log's line; empty when the line cannot be read.
std::optional<TLineExchanges> ExchangesOfLine(const TCheckLog& log, std::string_view line,
                                              std::vector<std::string_view>& tokens);

// The name of each checked log's report, safe, fitting and unique by the rules of the folder's
// file system (SafeFileNames): its call upper-cased ("LOG" before one that is empty or starts
// with '.'), then, where its station has several checked logs (EDI logs of different bands), a
// space and its band as written, and ".txt". Empty for a log not checked.
std::vector<std::string> ReportFileNames(const TCheckInput& input, const TCheckResult& result,
                                         const TFileNameRules& rules = {});

// One checked log's report: its totals, then a section for each kind of problem, each QSO as its
// line with its number, and the partner's line where there is one, the lines read through lines
// as they are quoted and cut at QuotedLineLimit bytes with "…"; CR LF line ends, in UTF-8
// whatever the list is written in: a report goes to entrants of any language. Written piece by
// piece to write, each piece whole lines, so that a report of any length takes little memory.
// With the log's score, a section "Wynik" stands between the totals and the problems.
void WriteEntrantReport(const TCheckInput& input, const TCheckResult& result, std::size_t log,
                        TQuotedLines& lines, const std::function<void(std::string_view)>& write,
                        const TReportScore* score = nullptr);

// The report, as one text.
std::string EntrantReport(const TCheckInput& input, const TCheckResult& result, std::size_t log,
                          TQuotedLines& lines, const TReportScore* score = nullptr);

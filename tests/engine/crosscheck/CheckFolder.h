// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "crosscheck/CrossCheck.h"
#include "crosscheck/QuotedLines.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The statuses of QSO lines as the check's texts write them, and a list of such words.
using TWords = std::vector<std::string>;
inline const std::string Confirmed = "potwierdzone";
inline const std::string NotInLog = "brak w logu korespondenta";
inline const std::string Busted = "błędny znak";
inline const std::string Unique = "unikalny";
inline const std::string NoLog = "bez logu korespondenta";
inline const std::string Dupe = "powtórzone";
inline const std::string Outside = "poza czasem zawodów";
inline const std::string Unreadable = "nieczytelna linia";
inline const std::string Unchecked = "niesprawdzony log";

// Tokens joined by single spaces.
std::string JoinedTokens(std::span<const std::string_view> tokens);

// A log of a folder made up for a test: its file name, its "CALLSIGN:" value and its lines.
struct TTestLog {
    std::string File;
    std::string CallSign;
    std::vector<std::string> Lines;
};

// The check's input as a run would gather it from these logs, in this order; a log named as an
// EDI log is read as one.
TCheckInput CheckInputOf(const std::vector<TTestLog>& logs);

// The lines of these logs that reports quote, by the QSOs of their input (CheckInputOf).
std::unique_ptr<TQuotedLines> QuotedLinesOf(const std::vector<TTestLog>& logs,
                                            const TCheckInput& input);

// An EDI log: "[REG1TEST;1]", its "PCall" and "PBand", the further header lines given, then its
// QSO records. The call is its "CALLSIGN:" value too, as a run takes it.
TTestLog EdiLog(std::string file, std::string_view call, std::string_view band,
                const std::vector<std::string>& records,
                const std::vector<std::string>& header = {});

// A QSO record of 2026-03-01 in mode 1 (SSB), with the exchanges given as their fields (sent RST
// and number, received RST, number, exchange and locator), unless told otherwise.
std::string Record(std::string_view time, std::string_view partner,
                   std::string_view exchanges = "59;001;59;001;;", std::string_view mode = "1");

// A QSO line of 14025 kHz CW on 2026-03-01 with the exchanges "599 001" sent and received, unless
// told otherwise.
std::string Qso(std::string_view time, std::string_view own, std::string_view partner,
                std::string_view frequencyAndMode = "14025 CW",
                std::string_view date = "2026-03-01");

// The status of each QSO line of the log, in words.
std::vector<std::string> Statuses(const TCheckInput& input, const TCheckResult& result,
                                  std::size_t log);

// The flags of each QSO line of the log, in words ("" where it has none).
std::vector<std::string> Flags(const TCheckInput& input, const TCheckResult& result,
                               std::size_t log);

// The other QSO of the log's i-th QSO line, as "file:line"; "" when there is none.
std::string OtherOf(const TCheckInput& input, const TCheckResult& result, std::size_t log,
                    std::size_t i);

// Checks that the two results say the same of every QSO line and every log.
void ExpectSameVerdicts(const TCheckResult& expected, const TCheckResult& actual);

// Minutes since 1970 of a time on 2026-03-01, "HHMM".
std::int32_t March1(std::string_view time);

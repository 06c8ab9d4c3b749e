// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LogScore.h"

#include "crosscheck/CheckScores.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>

// A log's section of its report, from its scores as logged and as checked.
TReportScore ReportScoreOf(const TLogScore& logged, const TLogScore& checked, std::string claimed);

// Puts each checked QSO's points and multipliers into the run's check scores, each mark and each
// multipliers' text once in their shared tables; logs may be marked on several threads at once.
class TQsoMarks {
public:
    explicit TQsoMarks(TCheckScores& scores);

    // Whether the QSOs are to be marked: only where the QSO sheet is written.
    bool Wanted() const { return !Scores.Qsos.empty(); }

    // Marks a log's QSOs: the check's QSO of each scored one, its score and its value, with the
    // value of each multiplier's number (ValueQsos').
    void Mark(std::span<const std::uint32_t> lines, std::span<const TQsoScore> scores,
              std::span<const TQsoValue> values, std::span<const std::string> multiValues);

private:
    TCheckScores& Scores;
    std::mutex Lock; // over the tables
    std::unordered_map<std::string, std::uint32_t> TextIds;
    std::unordered_map<std::uint64_t, std::uint32_t> MarkIds; // by the mark's points and text
};

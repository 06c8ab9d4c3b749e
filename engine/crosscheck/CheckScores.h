// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the scores give the check's reports and QSO sheet, as plain numbers and texts: the scores
// are made above the check, from its result, and handed down to what writes its files.

// A band's or a whole log's sums, scored one way.
struct TScoreSums {
    std::int32_t Qsos = 0; // the QSOs that count and are no repeat
    std::int32_t Points = 0;
    std::int32_t Multis = 0;
};

struct TBandScore {
    std::string Band; // as the rules name it
    TScoreSums Logged, Checked;
};

// The statuses of the check that can cost a log points, in the report's order: not in the
// partner's log, busted call, unique, no partner's log, dupe, outside the period, confirmed with
// their exchange miscopied, confirmed once the clock was put right.
inline constexpr std::size_t CostedStatusCount = 8;

// What one status cost a log: its QSOs of that status, and the points they lost (what they would
// add but for the status, less what they add; a repeat would add nothing).
struct TStatusLoss {
    std::int32_t Qsos = 0;
    std::int32_t Points = 0;
};

// One log's section "Wynik" of its report.
struct TReportScore {
    std::vector<TBandScore> Bands; // the longest wave first
    TScoreSums Logged, Checked;
    std::int64_t LoggedScore = 0, CheckedScore = 0;
    std::string Claimed; // as the log gives it, empty when it gives none
    std::array<TStatusLoss, CostedStatusCount> Losses{};
};

// What a QSO scored as checked: the points it adds (0 when removed, below 0 for a penalty), and
// the multipliers it brought as their values' text in TCheckScores::MultiTexts (0: none).
struct TQsoMark {
    std::int32_t Points = 0;
    std::uint32_t Multis = 0;
};

// The scores of a run with the check, laid out by the check's logs and QSOs.
struct TCheckScores {
    std::vector<std::optional<TReportScore>> Logs; // none: the log was not scored
    // Where the QSO sheet is written, else empty: each QSO's mark as an index into Marks, which
    // holds each mark the run's QSOs have once: 4 bytes a QSO. 0 for a line not scored (an
    // unreadable one, or one of a log not checked).
    std::vector<std::uint32_t> Qsos;
    std::vector<TQsoMark> Marks;         // from 1
    std::vector<std::string> MultiTexts; // from 1, 0 the empty text
};

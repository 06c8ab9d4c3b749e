// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ContestRules.h"
#include "EntrantCategory.h"
#include "LogScore.h"
#include "ScoreLookup.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TCheckInput;
struct TCheckResult;
struct TCheckScores;

// One entrant's scores and where it is ranked.
struct TEntrantScore {
    std::string File; // its log, as the folder lists it
    std::string Call;
    TEntryTags Tags;
    std::optional<std::size_t> Category; // in the rules' categories; none: "bez kategorii"
    TLogScore Logged;                    // as logged
    std::optional<TLogScore> Checked;    // as checked, with the check
    // Why its category is none, or what its QSOs break of it: a remark's sentence; else empty.
    std::string Remark;
};

// Scores every log of the input by the rules, as logged and, with the check's result, as
// checked, each ranked in its category, in the logs' order; each log is read once more from the
// folder for its header and QSO lines, on up to jobs threads (one changed since it was read fails
// with TFileError). A log the check left unchecked (an earlier log of its call) is not scored.
// The scores keep their totals, not each QSO's. With the check and where given, check gets each
// scored log's section of its report and, where its Qsos are sized (to the input's QSOs), each
// checked QSO's points and multipliers.
std::vector<TEntrantScore> ScoreEntrants(const TContestRules& rules, const TScoreLookup& lookup,
                                         const std::filesystem::path& folder,
                                         const TCheckInput& input, const TCheckResult* result,
                                         std::size_t jobs, TCheckScores* check = nullptr);

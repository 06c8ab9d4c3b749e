// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ContestRules.h"
#include "EntrantScores.h"
#include "ScoreSheet.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The results' file that goes with a list file: its name without its extension, then
// " wyniki.txt".
std::filesystem::path ResultsFileFor(const std::filesystem::path& listFile);

// The score an entrant is ranked by: as checked, as logged without the check.
const TLogScore& RankedScore(const TEntrantScore& entrant);

// The share of the score as logged that the check took off, as text: "6,3 %"; "-" without a
// score as logged.
std::string ReductionText(std::int64_t logged, std::int64_t checked);

// An entrant and its place in its group.
struct TPlaced {
    const TEntrantScore* Entrant;
    std::size_t Place;
};

// A group of the results: a category of the rules, or the logs of none.
struct TRankedGroup {
    std::string Title; // the category's name, or "bez kategorii"
    std::vector<TPlaced> Entrants;
};

// For each category of the rules in their order, then for the logs of none ("bez kategorii", or
// "wszystkie" where the rules have no category), its entrants ranked by RankedScore, equal scores
// sharing a place; a group of none left out.
std::vector<TRankedGroup> RankedGroups(const TContestRules& rules,
                                       const std::vector<TEntrantScore>& entrants);

// The results' lines, in UTF-8: for each category of the rules in their order, then for the logs
// of none ("bez kategorii"), the entrants ranked by their score as checked (as logged without the
// check), equal scores sharing a place: place, call, category as the log gives it, QSO, points,
// multipliers, score and the claimed score, and with the check the score as logged and the
// reduction in per cent.
std::vector<std::string> ResultsLines(const TContestRules& rules,
                                      const std::vector<TEntrantScore>& entrants);

// The same entrants as the workbook's rows, in the results' order.
std::vector<TScoreRow> ResultsRows(const TContestRules& rules,
                                   const std::vector<TEntrantScore>& entrants);

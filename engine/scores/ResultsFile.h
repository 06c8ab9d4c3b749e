// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ContestRules.h"
#include "EntrantScores.h"
#include "ScoreSheet.h"

#include <filesystem>
#include <string>
#include <vector>

// The results' file that goes with a list file: its name without its extension, then
// " wyniki.txt".
std::filesystem::path ResultsFileFor(const std::filesystem::path& listFile);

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

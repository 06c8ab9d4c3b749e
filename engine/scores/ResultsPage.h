// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ContestRules.h"
#include "EntrantScores.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The results page that goes with a list file: its name without its extension, then
// " wyniki.html".
std::filesystem::path ResultsPageFor(const std::filesystem::path& listFile);

// What the page says besides the scores.
struct TResultsPageInput {
    std::string DateText; // the day it was made, as the run names its files: "21.12.2026"
    // With the check: the reports' folder's name, and each checked log's report's file name by
    // the log's file name; the calls link to them. Empty without the check: no links.
    std::string ReportsFolder;
    std::map<std::string, std::string> Reports;
    // The country table's name of the call's entity; empty where it cannot place the call.
    std::function<std::string(std::string_view call)> CountryName;
};

// The results as one self-contained UTF-8 page, its lines: the contest's name and period, the day
// it was made, then for each group of the results (RankedGroups) a table: place, call (the
// country where the group's calls are of two or more), QSO, points, multipliers, score, and with
// the check the score as logged and the reduction. Every value escaped; its style inside, for
// the screen, a phone and A4 paper; no script.
std::vector<std::string> ResultsPage(const TContestRules& rules,
                                     const std::vector<TEntrantScore>& entrants,
                                     const TResultsPageInput& input);

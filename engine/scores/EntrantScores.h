// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ContestRules.h"
#include "EntrantCategory.h"
#include "LogScore.h"
#include "ScoreLookup.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// Whether a log's line may be one of its header's tags that the scores read (a Cabrillo log's
// CATEGORY-*, CATEGORY:, CLAIMED-SCORE: and GRID-LOCATOR:, an EDI log's PSect= and CToSc=), in
// any place of the log: such lines are kept from the logs' reading.
bool IsScoresHeaderLine(std::string_view line);

// Scores every log of the input by the rules, as logged and, with the check's result, as
// checked, each ranked in its category, in the logs' order, on up to jobs threads; each log's
// header tags are taken from its headerLines (of IsScoresHeaderLine, each ended by '\n', one
// string for each log of the input). A log is read once more from the folder only where a rule
// may ask for a QSO's received exchange (one changed since it was read fails with TFileError). A
// log the check left unchecked (an earlier log of its call) is not scored. The scores keep their
// totals, not each QSO's. With the check and where given, check gets each scored log's section of
// its report and, where its Qsos are sized (to the input's QSOs), each checked QSO's points and
// multipliers.
std::vector<TEntrantScore> ScoreEntrants(const TContestRules& rules, const TScoreLookup& lookup,
                                         const std::filesystem::path& folder,
                                         const TCheckInput& input,
                                         std::span<const std::string> headerLines,
                                         const TCheckResult* result, std::size_t jobs,
                                         TCheckScores* check = nullptr);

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
#include <utility>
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

// Each log's header lines for the scores, each ended by '\n', kept in one text as the logs are
// read (thousands of small strings, made on the reading threads and kept through the check,
// would scatter the memory), and found by the logs' order in the input.
class THeaderLines {
public:
    // Keeps a log's lines, from one reading thread at a time: where they start in the text.
    std::size_t Keep(std::string_view lines) {
        const std::size_t start = Text.size();
        Text += lines;
        return start;
    }
    // The next log of the input has the lines kept at start.
    void Add(std::size_t start, std::size_t size) { Logs.emplace_back(start, size); }
    std::string_view Of(std::size_t log) const {
        return std::string_view(Text).substr(Logs[log].first, Logs[log].second);
    }

private:
    std::string Text;
    std::vector<std::pair<std::size_t, std::size_t>> Logs;
};

// Scores every log of the input by the rules, as logged and, with the check's result, as
// checked, each ranked in its category, in the logs' order, on up to jobs threads; each log's
// header tags are taken from its headerLines. A log is read once more from the folder only where a
// rule may ask for a QSO's received exchange (one changed since it was read fails with TFileError).
// A log the check left unchecked (an earlier log of its call) is not scored. The scores keep their
// totals, not each QSO's. With the check and where given, check gets each scored log's section of
// its report and, where its Qsos are sized (to the input's QSOs), each checked QSO's points and
// multipliers.
std::vector<TEntrantScore> ScoreEntrants(const TContestRules& rules, const TScoreLookup& lookup,
                                         const std::filesystem::path& folder,
                                         const TCheckInput& input, const THeaderLines& headerLines,
                                         const TCheckResult* result, std::size_t jobs,
                                         TCheckScores* check = nullptr);

// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckScoresOf.h"

#include <string_view>
#include <utility>
#include <vector>

namespace {

TScoreSums SumsOf(const TScoreTotals& totals) {
    return {totals.CountedQsos, totals.Points, totals.Multis};
}

// The report's order of the statuses is the rules' own.
static_assert(CheckStatusCount == CostedStatusCount);

// The value a multiplier's key ends in: "SP5", "dl".
std::string_view MultiValue(std::string_view key) {
    return key.substr(key.rfind('\x1f') + 1);
}

} // namespace

TReportScore ReportScoreOf(const TLogScore& logged, const TLogScore& checked, std::string claimed) {
    TReportScore report;
    // Every band of the log is in both: the same QSOs are tallied twice.
    for (const auto& [band, totals] : logged.Bands) {
        const auto found = checked.Bands.find(band);
        report.Bands.push_back(
            {band, SumsOf(totals),
             found == checked.Bands.end() ? TScoreSums{} : SumsOf(found->second)});
    }
    report.Logged = SumsOf(logged.Total);
    report.Checked = SumsOf(checked.Total);
    report.LoggedScore = logged.Score;
    report.CheckedScore = checked.Score;
    report.Claimed = std::move(claimed);
    for (std::size_t status = 0; status < CheckStatusCount; ++status) {
        const TStatusTally& tally = checked.ByStatus[status];
        report.Losses[status] = {tally.Qsos, tally.Lost};
    }
    return report;
}

TQsoMarks::TQsoMarks(TCheckScores& scores) : Scores(scores) {
    if (Scores.MultiTexts.empty()) {
        Scores.MultiTexts.emplace_back();
    }
    Ids.emplace(Scores.MultiTexts.front(), 0);
}

void TQsoMarks::Mark(std::span<const std::uint32_t> lines, std::span<const TQsoScore> scores,
                     std::span<const TQsoValue> values) {
    // The texts made without the lock, looked up under it once a log.
    std::vector<std::pair<std::uint32_t, std::string>> texts;
    for (std::size_t q = 0; q < lines.size(); ++q) {
        Scores.Points[lines[q]] = scores[q].Added;
        std::string text;
        const std::vector<TQsoValue::TMulti>& multis = values[q].Multis;
        for (std::size_t m = 0; m < multis.size() && m < 64; ++m) {
            if ((scores[q].Brought & (std::uint64_t{1} << m)) != 0) {
                text += text.empty() ? "" : ", ";
                text += MultiValue(multis[m].Key);
            }
        }
        if (!text.empty()) {
            texts.emplace_back(lines[q], std::move(text));
        }
    }
    const std::lock_guard held(Lock);
    for (auto& [line, text] : texts) {
        const auto [found, added] =
            Ids.try_emplace(std::move(text), static_cast<std::uint32_t>(Scores.MultiTexts.size()));
        if (added) {
            Scores.MultiTexts.push_back(found->first);
        }
        Scores.Multis[line] = found->second;
    }
}

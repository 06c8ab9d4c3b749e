// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckScoresOf.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

TScoreSums SumsOf(const TScoreTotals& totals) {
    return {totals.CountedQsos, totals.Points, totals.Multis};
}

// The report's order of the statuses is the rules' own.
static_assert(CheckStatusCount == CostedStatusCount);

// A band's wavelength in millimetres, by its name ("160m", "70cm"); none for another name.
std::optional<std::uint64_t> BandMillimetres(std::string_view band) {
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(band.data(), band.data() + band.size(), number);
    const std::string_view unit = band.substr(static_cast<std::size_t>(end - band.data()));
    if (error != std::errc() || number > 1'000'000) {
        return std::nullopt;
    }
    if (unit == "m") {
        return number * 1000;
    }
    if (unit == "cm") {
        return number * 10;
    }
    if (unit == "mm") {
        return number;
    }
    return std::nullopt;
}

// The longest wave first, as logs and rules list bands; a band of another name after them.
bool BandBefore(const TBandScore& a, const TBandScore& b) {
    const auto x = BandMillimetres(a.Band);
    const auto y = BandMillimetres(b.Band);
    if (x && y) {
        return *x > *y;
    }
    return x.has_value() != y.has_value() ? x.has_value() : a.Band < b.Band;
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
    std::sort(report.Bands.begin(), report.Bands.end(), BandBefore);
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
    Scores.Marks.assign(1, TQsoMark{});
    Scores.MultiTexts.assign(1, std::string());
    TextIds.emplace(std::string(), 0);
}

void TQsoMarks::Mark(std::span<const std::uint32_t> lines, std::span<const TQsoScore> scores,
                     std::span<const TQsoValue> values, std::span<const std::string> multiValues) {
    // The texts made without the lock, looked up under it once a log.
    std::vector<std::string> texts(lines.size());
    for (std::size_t q = 0; q < lines.size(); ++q) {
        const std::vector<TQsoValue::TMulti>& multis = values[q].Multis;
        for (std::size_t m = 0; m < multis.size() && m < 64; ++m) {
            // A multiplier of no property has no value to show.
            if ((scores[q].Brought & (std::uint64_t{1} << m)) != 0 &&
                multis[m].Key != TQsoValue::NoProperty) {
                texts[q] += texts[q].empty() ? "" : ", ";
                texts[q] += multiValues[multis[m].Key];
            }
        }
    }
    const std::lock_guard held(Lock);
    for (std::size_t q = 0; q < lines.size(); ++q) {
        const auto text =
            TextIds.try_emplace(std::move(texts[q]), static_cast<std::uint32_t>(TextIds.size()));
        if (text.second) {
            Scores.MultiTexts.push_back(text.first->first);
        }
        const TQsoMark mark{scores[q].Added, text.first->second};
        const auto key = std::uint64_t{static_cast<std::uint32_t>(mark.Points)} << 32 | mark.Multis;
        const auto found =
            MarkIds.try_emplace(key, static_cast<std::uint32_t>(Scores.Marks.size()));
        if (found.second) {
            Scores.Marks.push_back(mark);
        }
        Scores.Qsos[lines[q]] = found.first->second;
    }
}

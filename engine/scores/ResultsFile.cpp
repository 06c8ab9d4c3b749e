// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultsFile.h"

#include "Utf8Path.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

// Characters, not bytes: a UTF-8 text's width.
std::size_t Width(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Bytes of the form 10xxxxxx continue a character and are not counted: "Mnożniki" takes 9
        // bytes but is 8 wide.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string Left(const std::string& text, std::size_t width) {
    // The widths are unsigned, so they are compared before subtracting; a text wider than its
    // column is left whole.
    return text + std::string(width > Width(text) ? width - Width(text) : 0, ' ');
}

std::string Right(const std::string& text, std::size_t width) {
    return std::string(width > Width(text) ? width - Width(text) : 0, ' ') + text;
}

// The share of the score as logged that the check took off, in tenths of a per cent; none without
// a score as logged.
std::optional<std::int64_t> ReductionTenths(std::int64_t logged, std::int64_t checked) {
    // Also keeps the division below from a zero divisor.
    if (logged <= 0) {
        return std::nullopt;
    }
    // Half the divisor is added so that the integer division rounds to the nearest: 300 logged and
    // 100 checked give (200000 + 150) / 300 = 667, where plain division would give 666.
    return ((logged - checked) * 1000 + logged / 2) / logged;
}

} // namespace

std::string ReductionText(std::int64_t logged, std::int64_t checked) {
    const std::optional<std::int64_t> tenths = ReductionTenths(logged, checked);
    if (!tenths) {
        return "-";
    }
    // 667 tenths become "66,7 %", with a decimal comma.
    return std::to_string(*tenths / 10) + "," + std::to_string(std::abs(*tenths % 10)) + " %";
}

// Sorting, places and both forms of output take the score from here, so they agree on which one
// counts. The reference leads into the entrant.
const TLogScore& RankedScore(const TEntrantScore& entrant) {
    return entrant.Checked ? *entrant.Checked : entrant.Logged;
}

std::vector<TRankedGroup> RankedGroups(const TContestRules& rules,
                                       const std::vector<TEntrantScore>& entrants) {
    std::vector<TRankedGroup> groups;
    // One group more than there are categories: the last takes the entrants without one.
    const std::size_t groupCount = rules.Categories.size() + 1;
    for (std::size_t group = 0; group < groupCount; ++group) {
        const bool none = group + 1 == groupCount;
        std::vector<const TEntrantScore*> ranked;
        for (const TEntrantScore& entrant : entrants) {
            // An empty Category equals no group number, so such an entrant turns up in the last
            // group alone.
            if (none ? !entrant.Category : entrant.Category == group) {
                ranked.push_back(&entrant);
            }
        }
        if (ranked.empty()) {
            continue;
        }
        // Stable, so entrants with equal scores keep the order in which they were passed in.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto* a, const auto* b) {
            return RankedScore(*a).Score > RankedScore(*b).Score;
        });
        std::vector<TPlaced> placed;
        std::size_t place = 0;
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            // Equal scores share a place and the next one skips: 500, 400, 400, 300 get 1, 2, 2,
            // 4.
            if (i == 0 || RankedScore(*ranked[i]).Score != RankedScore(*ranked[i - 1]).Score) {
                place = i + 1;
            }
            // Holds a pointer to the entrant, so the entrants must outlive the groups and must not
            // move.
            placed.push_back({ranked[i], place});
        }
        // Rules of no category put every log in the group of none: all of them.
        const std::string noneTitle = rules.Categories.empty() ? "wszystkie" : "bez kategorii";
        // In the last group the index is past the end of Categories, so the name may be read only
        // when none is false.
        groups.push_back({none ? noneTitle : rules.Categories[group].Name, std::move(placed)});
    }
    return groups;
}

std::filesystem::path ResultsFileFor(const std::filesystem::path& listFile) {
    std::filesystem::path file = listFile;
    // Stays in the list's folder and drops its extension: "lista.txt" gives "lista wyniki.txt".
    return file.replace_filename(PathFromUtf8(PathToUtf8(listFile.stem()) + " wyniki.txt"));
}

std::vector<std::string> ResultsLines(const TContestRules& rules,
                                      const std::vector<TEntrantScore>& entrants) {
    // One checked entrant is enough to give the whole list the two extra columns.
    const bool checked =
        std::any_of(entrants.begin(), entrants.end(), [](const auto& e) { return e.Checked; });
    std::vector<std::string> lines;
    lines.push_back("Wyniki: " + rules.Name + " (" + rules.FileName + ")" +
                    (checked ? ", po kontroli QSO" : ", z logów bez kontroli QSO"));
    std::vector<std::string> head = {"Miejsce", "Znak",     "Kategoria", "QSO",
                                     "Punkty",  "Mnożniki", "Wynik",     "Zgłoszony"};
    if (checked) {
        head.insert(head.end(), {"Z logu", "Redukcja"});
    }
    // The groups' titles and rows first: each column as wide as its widest cell.
    std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> groups;
    for (const auto& [title, placed] : RankedGroups(rules, entrants)) {
        std::vector<std::vector<std::string>> rows;
        for (const auto& [entrantOf, place] : placed) {
            const TEntrantScore& entrant = *entrantOf;
            const TLogScore& score = RankedScore(entrant);
            // The cells must match the head in number and order, as widths are taken by index
            // across both.
            std::vector<std::string> cells = {
                std::to_string(place) + ".",        entrant.Call,
                CategoryText(entrant.Tags),         std::to_string(score.Total.CountedQsos),
                std::to_string(score.Total.Points), std::to_string(score.Total.Multis),
                std::to_string(score.Score),        entrant.Tags.ClaimedScore};
            // An entrant without a check is ranked by the logged score, so here its reduction
            // reads "0,0 %" if that score is above zero.
            if (checked) {
                cells.push_back(std::to_string(entrant.Logged.Score));
                cells.push_back(ReductionText(entrant.Logged.Score, score.Score));
            }
            rows.push_back(std::move(cells));
        }
        groups.emplace_back(title, std::move(rows));
    }
    // One set of widths for all groups, so that columns line up from group to group.
    std::vector<std::size_t> widths(head.size());
    for (std::size_t i = 0; i < head.size(); ++i) {
        widths[i] = Width(head[i]);
        for (const auto& [title, rows] : groups) {
            for (const auto& row : rows) {
                widths[i] = std::max(widths[i], Width(row[i]));
            }
        }
    }
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Call and category are text and start at the left; the other columns end at the
            // right.
            const bool left = i == 1 || i == 2;
            text += (i == 0 ? "" : "  ") +
                    (left ? Left(cells[i], widths[i]) : Right(cells[i], widths[i]));
        }
        // An empty last cell leaves blanks at the end of the line. For a line of blanks alone npos
        // + 1 wraps to 0, and all of it goes.
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    for (const auto& [title, rows] : groups) {
        lines.emplace_back();
        lines.push_back(title);
        lines.push_back(line(head));
        for (const auto& row : rows) {
            lines.push_back(line(row));
        }
    }
    return lines;
}

// The same order as ResultsLines but without group titles, so places start again from 1 where a
// new group begins.
std::vector<TScoreRow> ResultsRows(const TContestRules& rules,
                                   const std::vector<TEntrantScore>& entrants) {
    std::vector<TScoreRow> rows;
    for (const auto& [title, placed] : RankedGroups(rules, entrants)) {
        for (const auto& [entrant, place] : placed) {
            const TLogScore& score = RankedScore(*entrant);
            // The reduction stays empty for an entrant without a check, where the text list would
            // show a figure.
            rows.push_back(
                {.Place = place,
                 .Call = entrant->Call,
                 .Category = CategoryText(entrant->Tags),
                 .Qsos = score.Total.CountedQsos,
                 .Points = score.Total.Points,
                 .Multis = score.Total.Multis,
                 .Score = score.Score,
                 .Logged = entrant->Logged.Score,
                 .Claimed = entrant->Tags.ClaimedScore,
                 .ReductionTenths = entrant->Checked
                                        ? ReductionTenths(entrant->Logged.Score, score.Score)
                                        : std::nullopt,
                 .File = entrant->File});
        }
    }
    return rows;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ContestRules.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// What a log's header says of its entry, as written (upper-cased).
struct TEntryTags {
    std::string Operator, Transmitter, Power, Assisted, Band, Mode; // CATEGORY-* tags
    std::string Category;                                           // CATEGORY:
    std::string ClaimedScore;                                       // CLAIMED-SCORE:
    std::string Locator;                                            // GRID-LOCATOR:
};

// Keeps the value of a header line whose tag the entry's tags hold.
void TakeEntryTag(std::string_view line, TEntryTags& tags);
// Whether TakeEntryTag may keep the line's value: every line it keeps one of, and a few more.
bool IsEntryTagLine(std::string_view line);

// The rules' category the log is ranked in: of those whose keys all agree with its CATEGORY-*
// tags (a mode agreeing where the category allows it), the one that states most of them (of
// equals, the one of fewest modes, then the first); else the one named as its CATEGORY: value;
// none when neither is.
std::optional<std::size_t> RankingCategory(const TContestRules& rules, const TEntryTags& tags);

// The log's category tags, as the remark quotes them: "SINGLE-OP 2M LOW"; else its CATEGORY:.
std::string CategoryText(const TEntryTags& tags);

// What the log's QSOs break of its category, as a remark's end: "QSO na 3 pasmach" or "QSO
// emisją ssb"; empty when they keep it.
std::string CategoryBreak(const TCategory& category, const std::set<std::string>& bands,
                          const std::set<std::string>& modes);

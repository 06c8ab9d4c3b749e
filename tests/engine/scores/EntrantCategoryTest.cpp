// SPDX-License-Identifier: GPL-3.0-or-later

// Which of the rules' categories a log's CATEGORY-* tags rank it in.

#include "EntrantCategory.h"
#include "RulesFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const char* const Categories =
    "identifier: Q-CATEGORIES\n"
    "categories:\n"
    "  - {name: SO MIXED HP, operator_mode: single, power: high, modes: [cw, ssb], bands: [all]}\n"
    "  - {name: SO MIXED QRP, operator_mode: single, power: qrp, modes: [cw, ssb], bands: [all]}\n"
    "  - {name: SO CW HP, operator_mode: single, power: high, modes: [cw], bands: [all]}\n"
    "  - {name: SOSB CW, operator_mode: single, modes: [cw], band_count: 1}\n"
    "  - {name: MO MIXED, operator_mode: multi, modes: [cw, ssb], bands: [all]}\n"
    "  - {name: CHECKLOG}\n";

struct TCase {
    std::string Operator, Power, Band, Mode, Named; // CATEGORY-* tags, CATEGORY:
    std::optional<std::string> Category;            // its name; none: "bez kategorii"
};

} // namespace

TEST(EntrantCategory, TheClosestCategoryThatAllowsTheLogsTagsRanksIt) {
    const TContestRules rules = ParseRules(Categories, "q.yaml");
    const TCase cases[] = {
        {"SINGLE-OP", "HIGH", "ALL", "MIXED", "", "SO MIXED HP"},
        // One mode: its own category before the mixed one, whichever comes first.
        {"SINGLE-OP", "HIGH", "ALL", "CW", "", "SO CW HP"},
        // A mode with no category of its own goes where it is allowed.
        {"SINGLE-OP", "QRP", "ALL", "SSB", "", "SO MIXED QRP"},
        {"MULTI-OP", "HIGH", "ALL", "CW", "", "MO MIXED"},
        {"SINGLE-OP", "", "20M", "CW", "", "SOSB CW"},
        // No category allows a single-band phone entry; CATEGORY: names one.
        {"SINGLE-OP", "", "20M", "SSB", "", std::nullopt},
        {"SINGLE-OP", "", "20M", "SSB", "CHECKLOG", "CHECKLOG"},
    };
    for (const TCase& c : cases) {
        TEntryTags tags;
        tags.Operator = c.Operator;
        tags.Power = c.Power;
        tags.Band = c.Band;
        tags.Mode = c.Mode;
        tags.Category = c.Named;
        const std::optional<std::size_t> ranked = RankingCategory(rules, tags);
        const std::optional<std::string> name =
            ranked ? std::optional(rules.Categories[*ranked].Name) : std::nullopt;
        EXPECT_EQ(name, c.Category)
            << c.Operator << ' ' << c.Power << ' ' << c.Band << ' ' << c.Mode;
    }
}

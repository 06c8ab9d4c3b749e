// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntrantCategory.h"

#include "RulesBands.h"
#include "ScoreText.h"

#include "TextHelpers.h"

#include <algorithm>
#include <utility>

namespace {

// A category's key against the log's tag: how it fits, or that it fails.
enum class TKeyFit : std::uint8_t { Unstated, Fits, Fails };

// A key the category leaves out can't fail, whatever the log says; a stated one must agree.
TKeyFit Fit(bool stated, bool agrees) {
    return !stated ? TKeyFit::Unstated : agrees ? TKeyFit::Fits : TKeyFit::Fails;
}

// Expects the upper-cased tag that TakeEntryTag keeps. An empty tag stays empty, and so fails a
// category that states its operators.
std::string OperatorOf(const std::string& tag) {
    if (tag == "SINGLE-OP") {
        return "single";
    }
    return tag == "MULTI-OP" ? "multi" : LowerAscii(tag);
}

// "ONE" becomes "one", while both multi-transmitter tags meet in the rules' single "multi".
std::string TransmitterOf(const std::string& tag) {
    if (tag == "LIMITED" || tag == "UNLIMITED") {
        return "multi";
    }
    return LowerAscii(tag);
}

bool AllBands(const TCategory& category) {
    return category.BandCount == "all" ||
           (category.Bands.size() == 1 && category.Bands.front() == "all");
}

bool SingleBand(const TCategory& category) {
    return category.BandCount == "single" || category.BandCount == "1";
}

bool BandsFit(const TCategory& category, const std::string& tag) {
    // Whole-range and narrower categories exclude each other: a "20M" log doesn't fit an all-band
    // category, nor an "ALL" log one of listed bands.
    if (AllBands(category)) {
        return tag == "ALL";
    }
    if (tag == "ALL") {
        return false;
    }
    if (!category.Bands.empty()) {
        // The log's band is turned into the rules' name for it first, as the category lists bands
        // by those names.
        const std::string band = RulesBandName(tag);
        return std::find(category.Bands.begin(), category.Bands.end(), band) !=
               category.Bands.end();
    }
    return true; // a single band, any of them
}

// A log of one mode fits a category that allows it, a mixed log one of several modes: a CW entry
// of a contest whose only multi-operator category is mixed is ranked in that one.
bool ModesFit(const TCategory& category, const std::string& tag) {
    if (tag == "MIXED") {
        return category.Modes.size() > 1;
    }
    return std::find(category.Modes.begin(), category.Modes.end(), RulesModeName(tag)) !=
           category.Modes.end();
}

} // namespace

void TakeEntryTag(std::string_view line, TEntryTags& tags) {
    // The colon is part of each tag, so "CATEGORY:" can't take a "CATEGORY-BAND:" line.
    const std::pair<std::string_view, std::string*> known[] = {
        {"CATEGORY-OPERATOR:", &tags.Operator}, {"CATEGORY-TRANSMITTER:", &tags.Transmitter},
        {"CATEGORY-POWER:", &tags.Power},       {"CATEGORY-ASSISTED:", &tags.Assisted},
        {"CATEGORY-BAND:", &tags.Band},         {"CATEGORY-MODE:", &tags.Mode},
        {"CATEGORY:", &tags.Category},          {"CLAIMED-SCORE:", &tags.ClaimedScore},
        {"GRID-LOCATOR:", &tags.Locator},
    };
    for (const auto& [tag, value] : known) {
        // The tag is matched in any letter case. When a header repeats a tag, the later line's
        // value replaces the earlier one.
        if (line.size() >= tag.size() && UpperAscii(line.substr(0, tag.size())) == tag) {
            *value = UpperAscii(TrimBlanks(line.substr(tag.size())));
            return;
        }
    }
}

// "CATEGORY" alone covers each CATEGORY tag, at the price of letting through lines that
// TakeEntryTag then ignores.
bool IsEntryTagLine(std::string_view line) {
    // The first words of TakeEntryTag's tags.
    constexpr std::string_view Starts[] = {"CATEGORY", "CLAIMED-SCORE:", "GRID-LOCATOR:"};
    // Asked of every line of every log: compared in place, with nothing allocated.
    return std::any_of(std::begin(Starts), std::end(Starts),
                       [&](std::string_view start) { return StartsWithIgnoreCase(line, start); });
}

std::optional<std::size_t> RankingCategory(const TContestRules& rules, const TEntryTags& tags) {
    std::optional<std::size_t> best;
    // Starting from 0 keeps out a category that states nothing: it fits every log, yet can be
    // chosen only by its name below.
    int bestFits = 0;
    for (std::size_t i = 0; i < rules.Categories.size(); ++i) {
        const TCategory& category = rules.Categories[i];
        const bool bandStated = AllBands(category) || SingleBand(category) ||
                                !category.Bands.empty() || !category.BandCount.empty();
        // Assisted counts as stated only when true, so a category without it takes assisted and
        // unassisted logs alike, and an assisted category gains one more fit over it.
        const TKeyFit fits[] = {
            Fit(!category.OperatorMode.empty(), OperatorOf(tags.Operator) == category.OperatorMode),
            Fit(!category.Tx.empty(), TransmitterOf(tags.Transmitter) == category.Tx),
            Fit(!category.Power.empty(), LowerAscii(tags.Power) == category.Power),
            Fit(category.Assisted, tags.Assisted == "ASSISTED"),
            Fit(bandStated, BandsFit(category, tags.Band)),
            Fit(!category.Modes.empty(), ModesFit(category, tags.Mode)),
        };
        // One disagreeing key rules the category out, however many others fit.
        if (std::find(std::begin(fits), std::end(fits), TKeyFit::Fails) != std::end(fits)) {
            continue;
        }
        // With four fits each, a category of {cw} displaces an earlier one of {cw, ssb}, as 1 < 2;
        // with equally many modes the earlier stays. One that states no modes can't win a tie.
        const int count =
            static_cast<int>(std::count(std::begin(fits), std::end(fits), TKeyFit::Fits));
        // Of equals, the one of fewer modes is the closer: a CW log's CW category before the
        // mixed one.
        if (count > bestFits || (best && count == bestFits && !category.Modes.empty() &&
                                 category.Modes.size() < rules.Categories[*best].Modes.size())) {
            bestFits = count;
            best = i;
        }
    }
    if (best) {
        return best;
    }
    for (std::size_t i = 0; i < rules.Categories.size(); ++i) {
        // Names are upper-cased because the tag's value was. An EDI log's section arrives here as
        // its Category. The test for empty keeps a log without one from matching a nameless
        // category.
        if (!tags.Category.empty() && UpperAscii(rules.Categories[i].Name) == tags.Category) {
            return i;
        }
    }
    return std::nullopt;
}

std::string CategoryText(const TEntryTags& tags) {
    std::string text;
    for (const std::string* part :
         {&tags.Operator, &tags.Band, &tags.Power, &tags.Mode, &tags.Assisted, &tags.Transmitter}) {
        // Empty tags are skipped along with their space, so no gaps show in the remark.
        if (!part->empty()) {
            text += (text.empty() ? "" : " ") + *part;
        }
    }
    return text.empty() ? tags.Category : text;
}

std::string CategoryBreak(const TCategory& category, const std::set<std::string>& bands,
                          const std::set<std::string>& modes) {
    // A category is held to one band by its count or by listing exactly one band other than "all".
    const bool oneBand =
        SingleBand(category) || (category.Bands.size() == 1 && category.Bands.front() != "all");
    if (oneBand && bands.size() > 1) {
        return "QSO na " + std::to_string(bands.size()) + " pasmach";
    }
    // Bands are judged first and only one breach is told. Modes come in the set's alphabetical
    // order: {cw, ssb} against a {cw} category gives "QSO emisją ssb". A category without modes
    // allows them all.
    for (const std::string& mode : modes) {
        if (!category.Modes.empty() &&
            std::find(category.Modes.begin(), category.Modes.end(), mode) == category.Modes.end()) {
            return "QSO emisją " + mode;
        }
    }
    return {};
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "crosscheck/CallSign.h"
#include "crosscheck/BandMode.h"

#include <gtest/gtest.h>

#include <string_view>

// Checks the functions that recognise calls, locators, bands and modes against tables of inputs
// and expected answers. Each test walks its own table and names the row at hand through
// SCOPED_TRACE, so a failure shows which input it came from. The checks are EXPECT ones, so the
// rows after a failed one still run. No state passes between the tests, and a new case needs only
// a new row.
TEST(CallSign, ShapesOfCallsAndLocators) {
    struct TCase {
        std::string_view Token;
        bool Call;
        bool Locator;
    };
    // A token may be both: JO91 has a call's letter and digit and a locator's shape. The pairs at
    // the edges fix the letter ranges: JO91AX is a locator and JO91AY is not, RR00XX is one and
    // JS91 is not.
    const TCase cases[] = {
        {"Q1AA", true, false},  {"sp/dl1abc/p", true, false}, {"599", false, false},
        {"KOOS", false, false}, {"5NN", true, false},         {"JO91", true, true},
        {"jo91ab", true, true}, {"JO91AX", true, true},       {"JO91AY", true, false},
        {"JS91", true, false},  {"Q1-AA", false, false},      {"", false, false},
        {"RR00XX", true, true}, {"JO9", true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Token);
        EXPECT_EQ(LooksLikeCall(c.Token), c.Call);
        EXPECT_EQ(IsLocator(c.Token), c.Locator);
    }
}

TEST(CallSign, TheBaseCallIsTheLongestPartWithALetterAndADigit) {
    struct TCase {
        std::string_view Call;
        std::string_view Base;
    };
    // Length decides, not position: SP/DL1ABC/P gives DL1ABC. Of two equal parts the first wins,
    // as in Q2B/Q1A, and a call with no fitting part, such as QRP, comes back whole.
    const TCase cases[] = {
        {"Q1AA", "Q1AA"},         {"Q1AA/P", "Q1AA"},  {"SP/DL1ABC/P", "DL1ABC"},
        {"DL1ABC/SP9", "DL1ABC"}, {"Q9/Q1AA", "Q1AA"}, {"Q1AA/QRP", "Q1AA"},
        {"Q1AA/MM", "Q1AA"},      {"Q2B/Q1A", "Q2B"},  {"QRP", "QRP"},
        {"Q1AA/", "Q1AA"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Call);
        EXPECT_EQ(BaseCall(c.Call), c.Base);
    }
}

TEST(CallSign, EditDistanceIsExactUpToTheLimit) {
    struct TCase {
        std::string_view A;
        std::string_view B;
        std::size_t Distance;
    };
    // With a limit of 2, whatever lies further apart is reported as 3: the empty string is 4 edits
    // from Q1AA and still gives 3. Swapped neighbours cost two edits, as in SP9ABC and SP9ACB.
    const TCase cases[] = {
        {"Q1AA", "Q1AA", 0},   {"Q1AA", "Q1AB", 1},     {"Q1AA", "Q1A", 1}, {"Q1AA", "Q1AAA", 1},
        {"Q1AA", "1QAA", 2},   {"Q1AA", "Q2BB", 3},     {"Q1AA", "Q1", 2},  {"Q1AA", "", 3},
        {"Q1AA", "QQ1AAX", 2}, {"SP9ABC", "SP9ACB", 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.A) + " " + std::string(c.B));
        EXPECT_EQ(EditDistanceUpTo(c.A, c.B, 2), c.Distance);
        EXPECT_EQ(EditDistanceUpTo(c.B, c.A, 2), c.Distance);
    }
}

TEST(BandMode, BandsFromFrequenciesAndCodes) {
    struct TCase {
        std::string_view Frequency;
        std::string_view Band; // empty: compared as written
    };
    // A short code and a frequency in kHz lead to the same band: 50 and 50150 are both 6m. Both
    // 14000 and 14350 still belong to 20m, while 13999 and 14400 have no band.
    const TCase cases[] = {
        {"1810", "160m"},   {"3500", "80m"},     {"03550", "80m"}, {"5357", "60m"},
        {"7010.5", "40m"},  {"10120", "30m"},    {"14000", "20m"}, {"14350", "20m"},
        {"18100", "17m"},   {"21025", "15m"},    {"24900", "12m"}, {"28500", "10m"},
        {"50", "6m"},       {"50150", "6m"},     {"70", "4m"},     {"70200", "4m"},
        {"144", "2m"},      {"144300", "2m"},    {"0144", "2m"},   {"222", "222"},
        {"432", "70cm"},    {"432200", "70cm"},  {"902", "902"},   {"1.2G", "23cm"},
        {"1.2g", "23cm"},   {"1296200", "23cm"}, {"2.3G", "2.3G"}, {"10G", "10G"},
        {"LIGHT", "LIGHT"}, {"14400", ""},       {"13999", ""},    {"7", ""},
        {"14,025", ""},     {"abc", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Frequency);
        const std::uint16_t band = KnownBand(c.Frequency);
        // Zero stands for no known band, so it is turned into an empty name here and KnownBandName
        // is not asked about it.
        EXPECT_EQ(band == 0 ? std::string_view() : KnownBandName(band), c.Band);
    }
}

TEST(BandMode, ModesInGroups) {
    struct TCase {
        std::string_view Mode;
        TModeGroup Group;
    };
    const TCase cases[] = {
        {"CW", TModeGroup::Cw},       {"PH", TModeGroup::Phone},    {"SSB", TModeGroup::Phone},
        {"USB", TModeGroup::Phone},   {"LSB", TModeGroup::Phone},   {"AM", TModeGroup::Phone},
        {"FM", TModeGroup::Phone},    {"RY", TModeGroup::Digital},  {"RTTY", TModeGroup::Digital},
        {"DG", TModeGroup::Digital},  {"FT8", TModeGroup::Digital}, {"FT4", TModeGroup::Digital},
        {"PSK", TModeGroup::Digital}, {"MFSK", TModeGroup::Other},  {"", TModeGroup::Other},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        EXPECT_EQ(ModeGroupOf(c.Mode), c.Group);
    }
}

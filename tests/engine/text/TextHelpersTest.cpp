// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Pins down, byte by byte, what the text helpers change and what they leave alone. Most tests walk
// a table and trace the input, so a failure names its row and the later rows still run. The tests
// share no state; this row type serves those where one input has one expected text, and the others
// declare their own.
struct TTextCase {
    std::string_view Input;
    std::string_view Expected;
};

} // namespace

TEST(TextHelpers, ValueAfterColonTakesEverythingAfterTheFirstColonOfTheLine) {
    // The space after the colon is kept, so trimming is a separate step. A line without a colon
    // and one with nothing after it both give an empty value, which a caller can't tell apart.
    const TTextCase cases[] = {
        {"CALLSIGN: Q1AA", " Q1AA"},
        {"NAME:Jan", "Jan"},
        {"ADDRESS: ul. X 1: m. 2", " ul. X 1: m. 2"},
        {"SOAPBOX: NAME: Jan", " NAME: Jan"},
        {"X-TAG:NAME: Jan", "NAME: Jan"},
        {"NAME:", ""},
        {":", ""},
        {"no colon", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(ValueAfterColon(c.Input), c.Expected);
    }
}

TEST(TextHelpers, RemoveAllSpacesRemovesOnlyByte32) {
    // The last literal is split because a hex escape takes in every hex digit that follows:
    // unsplit, the d would become part of \xf3.
    const TTextCase cases[] = {
        {" XY 1 Z ", "XY1Z"},
        {"a\tb", "a\tb"},
        {"\r a \n", "\ra\n"},
        {"   ", ""},
        {"", ""},
        {"\xa3\xf3 d\xbc", "\xa3\xf3"
                           "d\xbc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(RemoveAllSpaces(c.Input), c.Expected);
    }
}

TEST(TextHelpers, StripLeadingAndTrailingSpacesLeaveInnerSpacesAndOtherBytes) {
    struct TStripCase {
        std::string_view Input;
        std::string_view Leading;
        std::string_view Trailing;
    };
    // Stripping stops at the first byte that isn't a space, so a tab shields the spaces behind it:
    // the third row loses one space at the side stripped and no more.
    const TStripCase cases[] = {
        {"  Jan  Nowak  ", "Jan  Nowak  ", "  Jan  Nowak"},
        {"\tJan\t", "\tJan\t", "\tJan\t"},
        {" \t x \r ", "\t x \r ", " \t x \r"},
        {"    ", "", ""},
        {"", "", ""},
        {"x", "x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(StripLeadingSpaces(c.Input), c.Leading);
        EXPECT_EQ(StripTrailingSpaces(c.Input), c.Trailing);
    }
}

TEST(TextHelpers, StripOuterSpacesAndControlsRemovesEveryByteUpTo32) {
    // The length 3 is given because a view made from a plain literal would end at its first NUL.
    // Bytes 0x80 and 0xa0 must stay: compared as signed chars they would be negative, and so count
    // as below 32.
    const TTextCase cases[] = {
        {" \t\r\n c1 low \x01\x1f ", "c1 low"},
        {std::string_view("\0A\0", 3), "A"},
        {"\x7f"
         "A"
         "\x80",
         "\x7f"
         "A"
         "\x80"},
        {"\xa0x\xa0", "\xa0x\xa0"},
        {" \t ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(StripOuterSpacesAndControls(c.Input), c.Expected);
    }
}

// The closing [`{@] holds the direct neighbours of the letter ranges: @ before A, [ after Z, `
// before a and { after z. A range one too wide would change one of them.
TEST(TextHelpers, CaseMappingKnowsOnlyAsciiLetters) {
    // Polish letters of Windows-1250 and of UTF-8 keep their case: only A-Z and a-z change.
    const std::string mixed = "Q1aa@Example.ORG \xa3\xb3\xc5\x81\xc5\x82 [`{@]";
    // The mapping works in place, so each direction gets its own copy.
    std::string upper = mixed;
    UpperCaseAscii(upper);
    EXPECT_EQ(upper, "Q1AA@EXAMPLE.ORG \xa3\xb3\xc5\x81\xc5\x82 [`{@]");
    std::string lower = mixed;
    LowerCaseAscii(lower);
    EXPECT_EQ(lower, "q1aa@example.org \xa3\xb3\xc5\x81\xc5\x82 [`{@]");
    EXPECT_EQ(LowerCasedAscii(mixed), lower);
}

TEST(TextHelpers, CompareIgnoreCaseFoldsOnlyAsciiLettersAndOrdersBytesUnsigned) {
    // Where one text begins the other, the shorter is less. Byte 0x80 sorts after Z, folded to z
    // (0x7A), only when bytes compare unsigned.
    const struct {
        std::string_view A;
        std::string_view B;
        std::strong_ordering Expected;
    } cases[] = {
        {"Q1AA", "q1aa", std::strong_ordering::equal},
        {"Q1AA", "Q1AB", std::strong_ordering::less},
        {"Q1A", "q1aa", std::strong_ordering::less},
        {"", "", std::strong_ordering::equal},
        // The letters fold to lower case: '_' (0x5F) stands before 'a', though after 'A'.
        {"Q_", "QA", std::strong_ordering::less},
        {"Q\xc4\x85", "q\xc4\x84", std::strong_ordering::greater},
        {"Q\x80", "QZ", std::strong_ordering::greater},
    };
    for (const auto& c : cases) {
        // Both sides are traced, since Q1AA alone is the first text of two rows.
        SCOPED_TRACE(std::string(c.A) + " " + std::string(c.B));
        EXPECT_EQ(CompareIgnoreCase(c.A, c.B), c.Expected);
    }
}

TEST(TextHelpers, ContainsIgnoreCaseMatchesAsciiLettersOfAnyCase) {
    struct TContainsCase {
        std::string_view Text;
        bool Expected;
    };
    // A match may start anywhere, hence X-ADDRESS, but the colon must follow directly, which rules
    // out ADDRESS-CITY. The last row is exactly the text sought, so a search that stops one
    // position early would miss it.
    const TContainsCase cases[] = {
        {"ADDRESS: x", true},       {"Address: x", true},
        {"aDdReSs: x", true},       {"X-ADDRESS: x", true},
        {"ADDRESS-CITY: x", false}, {"ADDRESS x", false},
        {"ADDRES: x", false},       {"", false},
        {"ADDRESS:", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ContainsIgnoreCase(c.Text, "ADDRESS:"), c.Expected);
    }
}

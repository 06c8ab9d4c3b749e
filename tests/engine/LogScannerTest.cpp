/*
 * Feeds single log lines to ScanLogLine and checks what they leave in a participant table: the
 * row's fields, its QSO count and the column widths. Tests of one row go through Scanned, which
 * reads the lines in order into the single row of a new table; ExpectFields does this once for
 * each case of a list. Widths belong to the table and not to a row, so the tests that follow them
 * over several rows build the table themselves and keep it between calls.
 */
#include "LogScanner.h"
#include "ParticipantTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A table whose one row has read the lines.
TParticipantTable Scanned(std::initializer_list<std::string_view> lines,
                          TCategoryMode mode = cmFirstLetter) {
    TParticipantTable table;
    const std::size_t row = table.AddRow();
    // The order matters: a later call sign replaces an earlier one, and each address line with a
    // value takes the next slot.
    for (const std::string_view line : lines) {
        ScanLogLine(table, row, line, mode);
    }
    return table;
}

// One line, the column to look at and the value expected there; what the line leaves in other
// columns is not compared.
struct TFieldCase {
    std::string_view Line;
    TColumn Column;
    std::string_view Expected;
};

// Each line, read alone, leaves the expected value in its column.
template <std::size_t N> void ExpectFields(const TFieldCase (&cases)[N], TCategoryMode mode) {
    for (const TFieldCase& c : cases) {
        SCOPED_TRACE(c.Line);
        // Each case gets its own table. In a shared one, a line that must store nothing, such as
        // "CALLSIGN Q1AA", would show the value left by the case before it.
        const TParticipantTable table = Scanned({c.Line}, mode);
        EXPECT_EQ(table.Rows[0].Fields[c.Column], c.Expected);
    }
}

} // namespace

// The value starts after the first colon of the line, even when the tag stands later: "SOAPBOX: my
// CALLSIGN: Q1AA" yields "myCALLSIGN:Q1AA". Call sign, e-mail and score lose all their spaces,
// while name, operators and address lose just the outer ones; tabs stay in each. The e-mail is
// lowered in its ASCII letters alone, so the byte a3 is kept. ADDRESS is the one tag here that
// matches in any letter case.
TEST(ScanLogLine, TagsAreCaseSensitiveSubstringsAndTakeTheTextAfterTheLinesFirstColon) {
    // The name literal is split after \xf3 because a hex escape takes every hex digit that
    // follows, and the 'd' would become part of it.
    const TFieldCase cases[] = {
        {"CALLSIGN: XY 1 Z", colCallSign, "XY1Z"},
        {"CALLSIGN:Q1AA\t", colCallSign, "Q1AA\t"},
        {"X-CALLSIGN: Q1AA", colCallSign, "Q1AA"},
        {"SOAPBOX: my CALLSIGN: Q1AA", colCallSign, "myCALLSIGN:Q1AA"},
        {"Callsign: Q1AA", colCallSign, ""},
        {"CALLSIGN Q1AA", colCallSign, ""},

        {"E-MAIL: Q1AA @ Example.ORG ", colEmail, "q1aa@example.org"},
        {"E-MAIL: \xa3UKASZ@X.PL", colEmail, "\xa3ukasz@x.pl"},
        {"EMAIL: q1aa@example.org", colEmail, ""},
        {"e-mail: q1aa@example.org", colEmail, ""},

        {"NAME:   Jan   Nowak  ", colName, "Jan   Nowak"},
        {"NAME:\tJan \xa3\xf3"
         "d\xbc\t",
         colName,
         "\tJan \xa3\xf3"
         "d\xbc\t"},
        {"CLUB-NAME: Klub Q", colName, "Klub Q"},
        {"Name: Jan", colName, ""},

        {"OPERATORS:  Q1AA  Q2BBB ", colOperators, "Q1AA  Q2BBB"},
        {"OPERATOR: Q1AA", colOperators, ""},

        {"CLAIMED-SCORE: 1 200", colClaimedScore, "1200"},
        {"CLAIMED-SCORE: 12a\t", colClaimedScore, "12a\t"},
        {"CLAIMED-SCORE:", colClaimedScore, ""},
        {"claimed-score: 5", colClaimedScore, ""},

        {"ADDRESS:  ul. X 1: m. 2  ", colAddress1, "ul. X 1: m. 2"},
        {"address: ul. Polna 1", colAddress1, "ul. Polna 1"},
        {"  aDdReSs:\tx ", colAddress1, "\tx"},
        {"ADDRESS-CITY: Y", colAddress1, ""},
    };
    ExpectFields(cases, cmFirstLetter);
}

// Both lines have one value, the text after their first colon, and each column cleans it in its
// own way. For the second line the e-mail loses its spaces and capitals, the score loses its
// spaces, and the operators keep the inner spaces.
TEST(ScanLogLine, ALineWithSeveralTagsFeedsEachWithTheSameValue) {
    const TParticipantTable table =
        Scanned({"ADDRESS: NAME: Jan", "SOAPBOX: E-MAIL: CLAIMED-SCORE: 5 OPERATORS: Q1AA"});
    const auto& fields = table.Rows[0].Fields;
    EXPECT_EQ(fields[colAddress1], "NAME: Jan");
    EXPECT_EQ(fields[colName], "NAME: Jan");
    EXPECT_EQ(fields[colEmail], "e-mail:claimed-score:5operators:q1aa");
    EXPECT_EQ(fields[colClaimedScore], "E-MAIL:CLAIMED-SCORE:5OPERATORS:Q1AA");
    EXPECT_EQ(fields[colOperators], "E-MAIL: CLAIMED-SCORE: 5 OPERATORS: Q1AA");
}

// Nine bytes, the length of "CATEGORY:", are cut, the rest is trimmed, and its first word is put
// in capitals. The word stays whole when its second byte is an ASCII letter, otherwise its first
// byte alone is kept: "ab" gives "AB", but "c1" gives "C" and "A-OP" gives "A". In "X-CATEGORY:
// SO" the cut leaves "Y: SO", whose first word "Y:" shrinks to "Y".
TEST(ScanLogLine, CategoryInFirstLetterModeKeepsTheFirstWordOrItsFirstByte) {
    const TFieldCase cases[] = {
        {"CATEGORY: c1 low", colCategory, "C"},
        {"CATEGORY: SINGLE-OP ALL LOW", colCategory, "SINGLE-OP"},
        {"CATEGORY: single-op all", colCategory, "SINGLE-OP"},
        {"CATEGORY: b low", colCategory, "B"},
        {"CATEGORY: A", colCategory, "A"},
        {"CATEGORY: a", colCategory, "A"},
        {"CATEGORY: ab", colCategory, "AB"},
        {"CATEGORY: A-OP", colCategory, "A"},
        {"CATEGORY:AB-1 X", colCategory, "AB-1"},
        {"CATEGORY: x\xb3yz", colCategory, "X"},
        // Only a space ends the word; tabs and the other trimmed bytes do not.
        {"CATEGORY:\tSO\tLOW\r ", colCategory, "SO\tLOW"},
        {"CATEGORY:", colCategory, ""},
        {"CATEGORY: \t ", colCategory, ""},
        {"CATEGORY-OPERATOR: SINGLE-OP", colCategory, ""},
        {"category: SO", colCategory, ""},
        // Nine bytes are cut wherever the tag stands.
        {"X-CATEGORY: SO", colCategory, "Y"},
        {" CATEGORY: SO", colCategory, ":"},
        {"SOAPBOX: CATEGORY: SO", colCategory, "CATEGORY:"},
    };
    ExpectFields(cases, cmFirstLetter);
}

// Whole mode cuts the same nine bytes and trims spaces, tabs and CR from the ends, but keeps the
// letter case and the later words: "c1 low" stays as it is.
TEST(ScanLogLine, CategoryInWholeModeIsTheTrimmedTextAfterNineBytes) {
    const TFieldCase cases[] = {
        {"CATEGORY: c1 low", colCategory, "c1 low"},
        {"CATEGORY:  SINGLE-OP ALL LOW \t\r", colCategory, "SINGLE-OP ALL LOW"},
        {"CATEGORY:", colCategory, ""},
        {"X-CATEGORY: SO", colCategory, "Y: SO"},
        {"CATEGORY-OPERATOR: SINGLE-OP", colCategory, ""},
    };
    ExpectFields(cases, cmWhole);
}

// The two lines without a value come between "a" and "bb", so "bb" in the second slot shows that
// they took none. The values are 1, 2, 3 and 4 bytes long, which lets each width tell its slot;
// the longer fifth line would raise a width if it were stored.
TEST(ScanLogLine, AddressLinesFillFourSlotsAndEmptyValuesUseNone) {
    const TParticipantTable table = Scanned({
        "ADDRESS: a",
        "Address:",
        "address:    ",
        "ADDRESS: bb",
        "aDdReSs: ccc",
        "ADDRESS: dddd",
        "ADDRESS: a fifth line that is dropped",
    });
    const auto& fields = table.Rows[0].Fields;
    // The address columns must stay next to each other, as the middle slots are reached by adding
    // to colAddress1.
    EXPECT_EQ(fields[colAddress1], "a");
    EXPECT_EQ(fields[colAddress1 + 1], "bb");
    EXPECT_EQ(fields[colAddress1 + 2], "ccc");
    EXPECT_EQ(fields[colAddress4], "dddd");
    EXPECT_EQ(table.Widths[colAddress1], 1u);
    EXPECT_EQ(table.Widths[colAddress1 + 1], 2u);
    EXPECT_EQ(table.Widths[colAddress1 + 2], 3u);
    EXPECT_EQ(table.Widths[colAddress4], 4u);
}

// Unlike the tags of the fields, "QSO:" counts at the very start of the line and nowhere else, so
// one leading space is enough to lose the line. Nothing has to follow the tag.
TEST(ScanLogLine, QsoLinesCountOnlyWhenTheLineStartsWithTheTag) {
    struct TQsoCase {
        std::string_view Line;
        std::uint64_t Expected;
    };
    const TQsoCase cases[] = {
        {"QSO: 14000 CW 2026-12-05 1200 Q1AA 599 001 Q2BBB 599 001", 1},
        {"QSO:", 1},
        {"X-QSO: 14000", 0},
        {" QSO: 14000", 0},
        {"qso: 14000", 0},
        {"Qso: 14000", 0},
        {"QSO 14000", 0},
        {"QSO", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const TParticipantTable table = Scanned({c.Line});
        EXPECT_EQ(table.Rows[0].QsoCount, c.Expected);
        // A count of zero is shown as empty text and not as "0".
        EXPECT_EQ(QsoCountText(table.Rows[0]), c.Expected == 0 ? "" : "1");
    }
}

// The line is counted and then still searched for tags. Its first colon is the one after QSO, so
// the call sign value begins at the second tag.
TEST(ScanLogLine, AQsoLineCarryingATagFeedsBoth) {
    const TParticipantTable table = Scanned({"QSO:CALLSIGN: Q9ZZ"});
    EXPECT_EQ(table.Rows[0].QsoCount, 1u);
    EXPECT_EQ(table.Rows[0].Fields[colCallSign], "CALLSIGN:Q9ZZ");
}

TEST(ScanLogLine, WidthsOnlyGrowAndKeepTheLongestValueEverStored) {
    TParticipantTable table;
    // Each of the eleven columns starts at width 1, so a column without values still takes one
    // place; the empty NAME line below leaves it at 1.
    EXPECT_EQ(table.Widths, (std::array<std::size_t, FieldCount>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    const std::size_t first = table.AddRow();
    ScanLogLine(table, first, "CALLSIGN: Q1AAAA", cmWhole);
    ScanLogLine(table, first, "CALLSIGN: Q1", cmWhole);
    ScanLogLine(table, first, "NAME:", cmWhole);
    ScanLogLine(table, first, "CATEGORY: SINGLE-OP", cmWhole);
    const std::size_t second = table.AddRow();
    ScanLogLine(table, second, "CALLSIGN: Q2BBB", cmWhole);
    ScanLogLine(table, second, "CATEGORY: SO", cmWhole);

    EXPECT_EQ(table.Rows[first].Fields[colCallSign], "Q1");
    EXPECT_EQ(table.Rows[second].Fields[colCategory], "SO");
    // "Q1AAAA" has been replaced by "Q1" in its row, yet its 6 bytes still set the width. A width
    // is therefore an upper bound and may exceed the longest value now in the table.
    EXPECT_EQ(table.Widths[colCallSign], 6u);
    EXPECT_EQ(table.Widths[colCategory], 9u);
    EXPECT_EQ(table.Widths[colName], 1u);
}

// The width follows the digits of the highest count: 1234 gives 4 whichever row comes first, and
// 9, 10, 3 gives 2. A run of zeros stays at 1, although its texts are empty.
TEST(ScanLogLine, QsoWidthIsTheLongestCountOfTheRunInEitherOrder) {
    const std::vector<int> counts[] = {{1234, 5}, {5, 1234}, {9, 10, 3}, {0, 0}};
    for (const auto& run : counts) {
        SCOPED_TRACE(::testing::PrintToString(run));
        TParticipantTable table;
        std::size_t longest = 1;
        for (const int count : run) {
            const std::size_t row = table.AddRow();
            for (int i = 0; i < count; ++i) {
                ScanLogLine(table, row, "QSO: 14000 CW", cmFirstLetter);
            }
            EXPECT_EQ(QsoCountText(table.Rows[row]), count == 0 ? "" : std::to_string(count));
            longest = std::max(longest, count == 0 ? 1 : std::to_string(count).size());
        }
        EXPECT_EQ(table.Widths[colQsoCount], longest);
    }
}

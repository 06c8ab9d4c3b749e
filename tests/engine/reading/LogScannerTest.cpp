// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogScanner.h"
#include "ParticipantTable.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Reads the lines as one log into a new row of the table.
void ScanLog(TParticipantTable& table, std::initializer_list<std::string_view> lines,
             const TListOptions& options) {
    // Row, reading and decoder are made anew for each log, so nothing seen in one log carries over
    // to the next; only the table, with its widths, is shared.
    const std::size_t row = table.AddRow();
    TLogReading reading(options);
    TLogDecoder decoder;
    for (const std::string_view line : lines) {
        ScanLogLine(table, row, decoder.Feed(line), reading);
    }
    // Comes after the last line because the category and address parts can be placed only then: a
    // CATEGORY or ADDRESS line may still follow them.
    FinishLog(table, row, reading);
    // The code page and the UTF-16 mark are asked for last, when the decoder has been fed the
    // whole log.
    FinishRow(table, row, decoder.CodePage(), decoder.Utf16());
}

// A table whose one row has read the lines.
TParticipantTable Scanned(std::initializer_list<std::string_view> lines,
                          TCategoryMode mode = cmFirstLetter, bool cabrillo3 = false) {
    // By default the Cabrillo 3 tags are not read, so a test that wants their values has to pass
    // true.
    TParticipantTable table;
    ScanLog(table, lines, {.CategoryMode = mode, .Cabrillo3 = cabrillo3});
    return table;
}

struct TFieldCase {
    std::string_view Line;
    TColumn Column;
    std::string_view Expected;
};

// Each line, read alone, leaves the expected value in its column.
template <std::size_t N> void ExpectFields(const TFieldCase (&cases)[N], TCategoryMode mode) {
    for (const TFieldCase& c : cases) {
        SCOPED_TRACE(c.Line);
        // A fresh table for each line: an expected "" then means that the line stored nothing, not
        // that an earlier value was cleared.
        const TParticipantTable table = Scanned({c.Line}, mode);
        EXPECT_EQ(table.Rows[0].Fields[c.Column], c.Expected);
    }
}

} // namespace

TEST(ScanLogLine, TagsCountWhereTheyBeginTheLineInUpperCaseAndTakeTheTextAfterTheirColon) {
    // What is done to the value depends on the tag. The call sign and the claimed score lose their
    // spaces, inner ones too, but keep tabs, and the score is not checked to be a number: "12a\t"
    // stays. The e-mail also loses its spaces and has only A-Z lowered, so the byte \xa3 stays.
    // Name, operators and address lose only the spaces at their ends. ADDRESS is the one tag here
    // that counts in any letter case.
    const TFieldCase cases[] = {
        {"CALLSIGN: XY 1 Z", colCallSign, "XY1Z"},
        {"CALLSIGN:Q1AA\t", colCallSign, "Q1AA\t"},
        {"X-CALLSIGN: Q1AA", colCallSign, ""},
        {"SOAPBOX: my CALLSIGN: Q1AA", colCallSign, ""},
        {" CALLSIGN: Q1AA", colCallSign, ""},
        {"Callsign: Q1AA", colCallSign, ""},
        {"CALLSIGN Q1AA", colCallSign, ""},

        {"E-MAIL: Q1AA @ Example.ORG ", colEmail, "q1aa@example.org"},
        {"E-MAIL: \xa3UKASZ@X.PL", colEmail, "\xa3ukasz@x.pl"},
        {"EMAIL: q1aa@example.org", colEmail, ""},
        {"e-mail: q1aa@example.org", colEmail, ""},
        {"X-E-MAIL: q1aa@example.org", colEmail, ""},

        {"NAME:   Jan   Nowak  ", colName, "Jan   Nowak"},
        {"NAME:\tJan \xa3\xf3"
         "d\xbc\t",
         colName,
         "\tJan \xa3\xf3"
         "d\xbc\t"},
        {"CLUB-NAME: Klub Q", colName, ""},
        {"Name: Jan", colName, ""},

        {"OPERATORS:  Q1AA  Q2BBB ", colOperators, "Q1AA  Q2BBB"},
        {"OPERATOR: Q1AA", colOperators, ""},
        {"X-OPERATORS: Q1AA", colOperators, ""},

        {"CLAIMED-SCORE: 1 200", colClaimedScore, "1200"},
        {"CLAIMED-SCORE: 12a\t", colClaimedScore, "12a\t"},
        {"CLAIMED-SCORE:", colClaimedScore, ""},
        {"claimed-score: 5", colClaimedScore, ""},
        {"X-CLAIMED-SCORE: 5", colClaimedScore, ""},

        {"ADDRESS:  ul. X 1: m. 2  ", colAddress1, "ul. X 1: m. 2"},
        {"address: ul. Polna 1", colAddress1, "ul. Polna 1"},
        {"aDdReSs:\tx ", colAddress1, "\tx"},
        {"  ADDRESS: x", colAddress1, ""},
        {"MY-ADDRESS: x", colAddress1, ""},
        {"ADDRESS-CITY: Y", colAddress1, ""},
    };
    ExpectFields(cases, cmFirstLetter);
}

// A line is read by the one tag it begins with; the tags inside its value are text.
TEST(ScanLogLine, TagsInsideALinesValueAreText) {
    // The first line fills only the address, with its inner tag kept as text. SOAPBOX fills no
    // column, and the tags after it do not get a second chance.
    const TParticipantTable table =
        Scanned({"ADDRESS: NAME: Jan", "SOAPBOX: E-MAIL: CLAIMED-SCORE: 5 OPERATORS: Q1AA"});
    const auto& fields = table.Rows[0].Fields;
    EXPECT_EQ(fields[colAddress1], "NAME: Jan");
    EXPECT_EQ(fields[colName], "");
    EXPECT_EQ(fields[colEmail], "");
    EXPECT_EQ(fields[colClaimedScore], "");
    EXPECT_EQ(fields[colOperators], "");
}

TEST(ScanLogLine, CategoryInFirstLetterModeKeepsTheFirstWordOrItsFirstByte) {
    // The first word is upper-cased and kept whole if its second byte is a letter A-Z; otherwise
    // only its first byte stays. So "c1" gives C and "A-OP" gives A, while "AB-1" stays whole
    // because only the second byte is looked at. In "x\xb3yz" the second byte is outside A-Z,
    // which leaves X.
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
        // Other tags ending in the tag, and the tag elsewhere in a line, are no category.
        {"HQ-CATEGORY: Single Operator, High Power", colCategory, ""},
        {"X-CATEGORY: SO", colCategory, ""},
        {" CATEGORY: SO", colCategory, ""},
        {"SOAPBOX: CATEGORY: SO", colCategory, ""},
    };
    ExpectFields(cases, cmFirstLetter);
}

TEST(ScanLogLine, CategoryInWholeModeIsTheTrimmedTextAfterTheTag) {
    // The mode changes only what is kept of the value: letter case and inner words stay, and the
    // ends lose spaces, tabs and CR. Which lines count as a category is the same as in
    // first-letter mode.
    const TFieldCase cases[] = {
        {"CATEGORY: c1 low", colCategory, "c1 low"},
        {"CATEGORY:  SINGLE-OP ALL LOW \t\r", colCategory, "SINGLE-OP ALL LOW"},
        {"CATEGORY:", colCategory, ""},
        {"HQ-CATEGORY: Single Operator, High Power", colCategory, ""},
        {"CATEGORY-OPERATOR: SINGLE-OP", colCategory, ""},
    };
    ExpectFields(cases, cmWhole);
}

TEST(ScanLogLine, AddressLinesFillFourSlotsAndEmptyValuesUseNone) {
    // Seven lines, two of them without a value. Those two must not use up a slot, or "dddd" would
    // not reach the fourth; the last line is the fifth with a value and finds no slot.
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
    EXPECT_EQ(fields[colAddress1], "a");
    // The address columns are reached by adding to the first, so they must stay next to each other
    // in TColumn.
    EXPECT_EQ(fields[colAddress1 + 1], "bb");
    EXPECT_EQ(fields[colAddress1 + 2], "ccc");
    EXPECT_EQ(fields[colAddress4], "dddd");
    EXPECT_EQ(table.Widths[colAddress1], 1u);
    EXPECT_EQ(table.Widths[colAddress1 + 1], 2u);
    EXPECT_EQ(table.Widths[colAddress1 + 2], 3u);
    // Still 4: the dropped line, 28 bytes long, must not widen a column it was never stored in.
    EXPECT_EQ(table.Widths[colAddress4], 4u);
}

TEST(ScanLogLine, QsoLinesCountOnlyWhenTheLineStartsWithTheTag) {
    struct TQsoCase {
        std::string_view Line;
        std::uint64_t Expected;
    };
    // The tag with its colon is enough, whatever follows: a bare "QSO:" counts as a contact. The
    // tag is matched in upper case and from the line's first byte.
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
        // A count of zero is shown as an empty text, not as "0".
        EXPECT_EQ(QsoCountText(table.Rows[0]), c.Expected == 0 ? "" : "1");
    }
}

TEST(ScanLogLine, AQsoLineCarryingATagIsOnlyCounted) {
    // The call sign would be taken if the text after "QSO:" were searched for tags again.
    const TParticipantTable table = Scanned({"QSO:CALLSIGN: Q9ZZ"});
    EXPECT_EQ(table.Rows[0].QsoCount, 1u);
    EXPECT_EQ(table.Rows[0].Fields[colCallSign], "");
}

TEST(ScanLogLine, WidthsOnlyGrowAndKeepTheLongestValueEverStored) {
    TParticipantTable table;
    // A new table starts with a width of 1 in each of its eleven columns, so a column that stays
    // empty still has a width.
    EXPECT_EQ(table.Widths, (std::array<std::size_t, FieldCount>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    const TListOptions whole{.CategoryMode = cmWhole};
    // The second CALLSIGN line replaces the value but not the width: the field ends as "Q1" while
    // the width keeps the 6 of "Q1AAAA". The empty NAME leaves its column at 1.
    ScanLog(table, {"CALLSIGN: Q1AAAA", "CALLSIGN: Q1", "NAME:", "CATEGORY: SINGLE-OP"}, whole);
    ScanLog(table, {"CALLSIGN: Q2BBB", "CATEGORY: SO"}, whole);
    const std::size_t first = 0;
    const std::size_t second = 1;

    EXPECT_EQ(table.Rows[first].Fields[colCallSign], "Q1");
    EXPECT_EQ(table.Rows[second].Fields[colCategory], "SO");
    EXPECT_EQ(table.Widths[colCallSign], 6u);
    // From the first log's "SINGLE-OP"; the "SO" of the second log does not shrink it.
    EXPECT_EQ(table.Widths[colCategory], 9u);
    EXPECT_EQ(table.Widths[colName], 1u);
}

TEST(ScanLogLine, QsoWidthIsTheLongestCountOfTheRunInEitherOrder) {
    // The longest count comes first, last and in the middle, and one run has no contacts at all.
    // In {9, 10, 3} the width goes from 1 to 2 at the tenth contact of the second log and stays
    // there.
    const std::vector<int> counts[] = {{1234, 5}, {5, 1234}, {9, 10, 3}, {0, 0}};
    for (const auto& run : counts) {
        SCOPED_TRACE(::testing::PrintToString(run));
        TParticipantTable table;
        std::size_t longest = 1;
        for (const int count : run) {
            const std::size_t row = table.AddRow();
            TLogReading reading(TListOptions{});
            for (int i = 0; i < count; ++i) {
                // Neither FinishLog nor FinishRow is called in this test, so the width has to be
                // kept up as the lines are scanned.
                ScanLogLine(table, row, "QSO: 14000 CW", reading);
            }
            EXPECT_EQ(QsoCountText(table.Rows[row]), count == 0 ? "" : std::to_string(count));
            // A log without contacts shows an empty count and leaves the width at its starting 1.
            longest = std::max(longest, count == 0 ? 1 : std::to_string(count).size());
        }
        EXPECT_EQ(table.Widths[colQsoCount], longest);
    }
}

namespace {

// The worked example of a Cabrillo 3 header, its lines in the order a logger might write them.
const std::initializer_list<std::string_view> Cabrillo3Header = {
    "CALLSIGN: Q1AA",
    "CATEGORY-MODE: CW",
    "CATEGORY-OPERATOR: SINGLE-OP",
    "CATEGORY-BAND:  ALL ",
    "CATEGORY-POWER:",
    "CATEGORY-OVERLAY: ROOKIE",
    "EMAIL: Q1AA@Example.ORG ",
    "ADDRESS: ul. Polna 1",
    "ADDRESS-CITY: Krak\xf3w",
    "ADDRESS-POSTALCODE: 30-001",
    "ADDRESS-COUNTRY: Polska",
};

// Gathers the four columns in order, so that one comparison also shows a value that landed in the
// wrong column or was left over.
std::array<std::string, 4> AddressOf(const TParticipant& row) {
    return {row.Fields[colAddress1], row.Fields[colAddress2], row.Fields[colAddress3],
            row.Fields[colAddress4]};
}

// Lines does not own its strings: a copied initializer_list still points to the array it was made
// from. The cases are therefore used in the table they are written in and taken by reference.
struct TLogCase {
    const char* Name;
    std::initializer_list<std::string_view> Lines;
    std::string_view Expected;
};

} // namespace

TEST(ScanCabrillo3, TheWorkedExampleWithTheTagsReadAndWithout) {
    const TParticipantTable whole = Scanned(Cabrillo3Header, cmWhole, true);
    const TParticipant& row = whole.Rows[0];
    EXPECT_EQ(row.Fields[colCallSign], "Q1AA");
    // The parts stand in their fixed order, not in the order of the lines, and the empty
    // CATEGORY-POWER leaves no double space behind.
    EXPECT_EQ(row.Fields[colCategory], "SINGLE-OP ALL CW ROOKIE");
    EXPECT_EQ(row.Fields[colEmail], "q1aa@example.org");
    EXPECT_EQ(AddressOf(row),
              (std::array<std::string, 4>{"ul. Polna 1", "30-001 Krak\xf3w", "Polska", ""}));
    // The width of the joined text: 9 + 3 + 2 + 6 bytes and three spaces.
    EXPECT_EQ(whole.Widths[colCategory], 23u);
    EXPECT_EQ(whole.Widths[colEmail], 16u);
    // The postal code, a space and the city share one column: 6 + 1 + 6 bytes, with \xf3 counted
    // as one.
    EXPECT_EQ(whole.Widths[colAddress2], 13u);
    EXPECT_EQ(whole.Widths[colAddress3], 6u);
    EXPECT_TRUE(row.Cabrillo3Tags);

    // The first-letter rule works on the joined text, so the operator part, being first, decides:
    // its second byte is a letter and the word stays whole.
    EXPECT_EQ(Scanned(Cabrillo3Header, cmFirstLetter, true).Rows[0].Fields[colCategory],
              "SINGLE-OP");

    // Not read, the tags leave nothing but their mark on the row.
    for (const TCategoryMode mode : {cmWhole, cmFirstLetter}) {
        const TParticipantTable table = Scanned(Cabrillo3Header, mode);
        const TParticipant& plain = table.Rows[0];
        EXPECT_EQ(plain.Fields[colCallSign], "Q1AA");
        EXPECT_EQ(plain.Fields[colCategory], "");
        EXPECT_EQ(plain.Fields[colEmail], "");
        EXPECT_EQ(AddressOf(plain), (std::array<std::string, 4>{"ul. Polna 1", "", "", ""}));
        // A tag that is not read must not widen a column either, or the list would get blank space
        // for values it does not show.
        EXPECT_EQ(table.Widths[colCategory], 1u);
        EXPECT_EQ(table.Widths[colAddress2], 1u);
        EXPECT_TRUE(plain.Cabrillo3Tags);
    }
}

TEST(ScanCabrillo3, EmailCountsOnlyAtTheStartOfALineAndTheLastEmailLineWins) {
    // EMAIL and E-MAIL write to the same column, so the later line wins whichever spelling it has,
    // and an empty one clears the address found before. The value begins after the first colon; a
    // second colon belongs to it.
    const TLogCase cases[] = {
        {"spaces and capitals", {"EMAIL: Q1AA @ Example.ORG "}, "q1aa@example.org"},
        {"no space after the tag", {"EMAIL:q1aa@x.pl"}, "q1aa@x.pl"},
        {"Polish letters keep their case", {"EMAIL: \xa3UKASZ@X.PL"}, "\xa3ukasz@x.pl"},
        {"the text after the line's first colon", {"EMAIL: a:b@x.pl"}, "a:b@x.pl"},
        {"empty", {"EMAIL:"}, ""},
        {"not at the start", {" EMAIL: x@x.pl"}, ""},
        {"another tag's end", {"X-EMAIL: x@x.pl"}, ""},
        {"lower case", {"email: x@x.pl"}, ""},
        {"no colon", {"EMAIL x@x.pl"}, ""},
        {"E-MAIL before EMAIL", {"E-MAIL: old@x.pl", "EMAIL: new@x.pl"}, "new@x.pl"},
        {"EMAIL before E-MAIL", {"EMAIL: old@x.pl", "E-MAIL: new@x.pl"}, "new@x.pl"},
        {"an empty EMAIL last", {"E-MAIL: old@x.pl", "EMAIL:"}, ""},
    };
    for (const TLogCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Scanned(c.Lines, cmFirstLetter, true).Rows[0].Fields[colEmail], c.Expected);
    }
}

TEST(ScanCabrillo3, CategoryPartsAreJoinedInTheirOwnOrderWhenTheLogHasNoCategoryLine) {
    // A CATEGORY line shuts out the parts wherever it stands, even when it is empty, so its
    // presence has to be remembered apart from its value. Each part keeps only its last line, and
    // a later empty line removes it: 20M followed by an empty CATEGORY-BAND leaves just SSB. Both
    // ends of a part lose spaces and control bytes, \x01 and \x1F among them.
    const TLogCase cases[] = {
        {"every part, written backwards",
         {"CATEGORY-OVERLAY: OVERLAY", "CATEGORY-TIME: TIME", "CATEGORY-TRANSMITTER: TRANSMITTER",
          "CATEGORY-STATION: STATION", "CATEGORY-ASSISTED: ASSISTED", "CATEGORY-MODE: MODE",
          "CATEGORY-POWER: POWER", "CATEGORY-BAND: BAND", "CATEGORY-OPERATOR: OPERATOR"},
         "OPERATOR BAND POWER MODE ASSISTED STATION TRANSMITTER TIME OVERLAY"},
        {"one part", {"CATEGORY-BAND: 20M"}, "20M"},
        {"trimmed of spaces and control bytes",
         {"CATEGORY-MODE:\t cw\r ", "CATEGORY-BAND: 40M"},
         "40M cw"},
        {"the overlay, the last part, trimmed of control bytes too",
         {"CATEGORY-OVERLAY:\x01\t ROOKIE\r\x1F", "CATEGORY-MODE: CW"},
         "CW ROOKIE"},
        {"a later part line replaces an earlier one",
         {"CATEGORY-BAND: 20M", "CATEGORY-BAND: ALL"},
         "ALL"},
        {"a later empty part line empties the part",
         {"CATEGORY-BAND: 20M", "CATEGORY-BAND:", "CATEGORY-MODE: SSB"},
         "SSB"},
        {"only empty parts", {"CATEGORY-POWER:", "CATEGORY-MODE:  "}, ""},
        {"not at the start", {" CATEGORY-MODE: CW"}, ""},
        {"lower case", {"category-mode: CW"}, ""},
        {"a part not known", {"CATEGORY-CLASS: CW"}, ""},
        {"a category line after the parts", {"CATEGORY-MODE: CW", "CATEGORY: SO LOW"}, "SO LOW"},
        {"a category line before the parts", {"CATEGORY: SO LOW", "CATEGORY-MODE: CW"}, "SO LOW"},
        {"an empty category line", {"CATEGORY:", "CATEGORY-MODE: CW"}, ""},
        // Another tag ending in "CATEGORY:" is no category line: the parts give the category.
        {"another tag ending in CATEGORY:", {"HQ-CATEGORY: SO", "CATEGORY-MODE: CW"}, "CW"},
    };
    for (const TLogCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Scanned(c.Lines, cmWhole, true).Rows[0].Fields[colCategory], c.Expected);
    }

    // The parts are joined first and shortened afterwards. "20M CW" gives 2, since the second byte
    // of its first word is a digit; "single-op all" gives SINGLE-OP although the band line came
    // first.
    const TLogCase firstLetter[] = {
        {"the first word upper-cased",
         {"CATEGORY-BAND: all", "CATEGORY-OPERATOR: single-op"},
         "SINGLE-OP"},
        {"a first word with a digit second", {"CATEGORY-BAND: 20M", "CATEGORY-MODE: CW"}, "2"},
        {"the category line's own", {"CATEGORY: b low", "CATEGORY-OPERATOR: SINGLE-OP"}, "B"},
    };
    for (const TLogCase& c : firstLetter) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Scanned(c.Lines, cmFirstLetter, true).Rows[0].Fields[colCategory], c.Expected);
    }
}

TEST(ScanCabrillo3, AddressPartsTakeTheColumnsLeftFreeByTheAddressLines) {
    struct TAddressCase {
        const char* Name;
        std::initializer_list<std::string_view> Lines;
        std::array<std::string, 4> Expected;
    };
    // The parts wait for the end of the log, then fill the free columns in the order postal code
    // with city, state or province, country. Both spellings of the postal code set the same part.
    // Three ADDRESS lines leave one column, so the city "d" gets it and the country "e" is
    // dropped. Unlike ADDRESS, these tags count only in upper case, and their values lose spaces
    // but not tabs at the ends.
    const TAddressCase cases[] = {
        {"every part",
         {"ADDRESS-COUNTRY: Polska", "ADDRESS-STATE-PROVINCE: ma\xb3opolskie",
          "ADDRESS-CITY: Krak\xf3w", "ADDRESS-POSTALCODE: 30-001"},
         {"30-001 Krak\xf3w", "ma\xb3opolskie", "Polska", ""}},
        {"the city alone",
         {"ADDRESS-CITY: Krak\xf3w", "ADDRESS-COUNTRY: Polska"},
         {"Krak\xf3w", "Polska", "", ""}},
        {"the postal code alone", {"ADDRESS-POSTALCODE:  30-001 "}, {"30-001", "", "", ""}},
        {"the postal code with a second hyphen",
         {"ADDRESS-POSTAL-CODE: 30-001", "ADDRESS-CITY: Krak\xf3w"},
         {"30-001 Krak\xf3w", "", "", ""}},
        {"a later line of either spelling wins",
         {"ADDRESS-POSTALCODE: 00-000", "ADDRESS-POSTAL-CODE: 30-001", "ADDRESS-CITY: X",
          "ADDRESS-CITY: Y"},
         {"30-001 Y", "", "", ""}},
        {"only spaces are stripped",
         {"ADDRESS-CITY:  \tKrak\xf3w\t  "},
         {"\tKrak\xf3w\t", "", "", ""}},
        {"address lines come first, wherever they stand",
         {"ADDRESS-CITY: Krak\xf3w", "ADDRESS: ul. Polna 1", "ADDRESS-COUNTRY: Polska",
          "address: m. 2"},
         {"ul. Polna 1", "m. 2", "Krak\xf3w", "Polska"}},
        {"what finds no free column is dropped",
         {"ADDRESS: a", "ADDRESS: b", "ADDRESS: c", "ADDRESS-CITY: d", "ADDRESS-COUNTRY: e"},
         {"a", "b", "c", "d"}},
        {"empty parts take no column",
         {"ADDRESS-CITY:", "ADDRESS-STATE-PROVINCE:   ", "ADDRESS-COUNTRY: Polska"},
         {"Polska", "", "", ""}},
        {"not at the start", {" ADDRESS-CITY: x", "\tADDRESS-COUNTRY: y"}, {"", "", "", ""}},
        {"in another case", {"Address-City: x", "ADDRESS-city: y"}, {"", "", "", ""}},
    };
    for (const TAddressCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AddressOf(Scanned(c.Lines, cmFirstLetter, true).Rows[0]), c.Expected);
    }

    // A full address leaves the widths as the address lines made them.
    const TParticipantTable full =
        Scanned({"ADDRESS: a", "ADDRESS: b", "ADDRESS: c", "ADDRESS: d", "ADDRESS-COUNTRY: Polska"},
                cmFirstLetter, true);
    // The country would have made it 6, but it found no free column and so must leave the width of
    // "d".
    EXPECT_EQ(full.Widths[colAddress4], 1u);
}

TEST(ScanCabrillo3, TheBandIsCategoryBandOnlyWhenTheTagsAreRead) {
    // The log has a CATEGORY line as well: it takes over the category column, yet the band is
    // still taken from its own part.
    const std::initializer_list<std::string_view> log = {"CALLSIGN: Q1AA", "CATEGORY-BAND:  2M \t",
                                                         "CATEGORY: A"};
    EXPECT_EQ(Scanned(log, cmWhole, true).Rows[0].Band, "2M");
    EXPECT_EQ(Scanned(log, cmWhole, false).Rows[0].Band, "");
    // A band named inside the CATEGORY text is not picked out of it.
    EXPECT_EQ(Scanned({"CATEGORY: SINGLE-OP 2M"}, cmWhole, true).Rows[0].Band, "");
}

TEST(ScanCabrillo3, ARowIsMarkedWhenALineBeginsWithOneOfTheTags) {
    struct TMarkCase {
        std::string_view Line;
        bool Marked;
    };
    // The tag and its colon at the start of the line are enough; the value may be empty. Tags of
    // the older header, such as E-MAIL, CATEGORY and ADDRESS, do not mark the row, nor do unknown
    // ones that only begin alike, such as CATEGORY-CLASS and ADDRESS-STREET.
    const TMarkCase cases[] = {
        {"EMAIL: x", true},
        {"EMAIL:", true},
        {"CATEGORY-OPERATOR: SINGLE-OP", true},
        {"CATEGORY-TIME: 6-HOURS", true},
        {"CATEGORY-OVERLAY:", true},
        {"ADDRESS-STATE-PROVINCE: x", true},
        {"ADDRESS-POSTAL-CODE: x", true},
        {"ADDRESS-COUNTRY: x", true},
        {" EMAIL: x", false},
        {"X-EMAIL: x", false},
        {"E-MAIL: x", false},
        {"CATEGORY: x", false},
        {"CATEGORY-CLASS: x", false},
        {"CATEGORY-MODE x", false},
        {"ADDRESS: x", false},
        {"ADDRESS-STREET: x", false},
        {"QSO: EMAIL: x", false},
    };
    // The mark must come out the same whether or not the tags are read, so that a row can tell of
    // tags whose values were left out.
    for (const bool read : {false, true}) {
        for (const TMarkCase& c : cases) {
            SCOPED_TRACE(c.Line);
            EXPECT_EQ(Scanned({c.Line}, cmFirstLetter, read).Rows[0].Cabrillo3Tags, c.Marked);
        }
    }
}

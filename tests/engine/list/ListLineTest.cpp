// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListLine.h"
#include "ParticipantTable.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// A row's values; those not given are empty.
struct TRowValues {
    std::string_view CallSign = {}, Category = {}, Email = {}, Name = {}, Operators = {};
    std::string_view Address[4] = {};
    std::string_view ClaimedScore = {};
    std::uint64_t QsoCount = 0;
};

// A table holding the rows, with the column widths a run would have found for them; each row's
// code page is the one a log of its values would get.
TParticipantTable TableOf(std::initializer_list<TRowValues> rows) {
    TParticipantTable table;
    for (const TRowValues& values : rows) {
        const std::size_t row = table.AddRow();
        TLogDecoder decoder;
        const auto store = [&](TColumn column, std::string_view value) {
            StoreField(table, row, column, decoder.Feed(value));
        };
        store(colCallSign, values.CallSign);
        store(colCategory, values.Category);
        store(colEmail, values.Email);
        store(colName, values.Name);
        store(colOperators, values.Operators);
        for (std::size_t i = 0; i < 4; ++i) {
            store(static_cast<TColumn>(colAddress1 + i), values.Address[i]);
        }
        store(colClaimedScore, values.ClaimedScore);
        FinishRow(table, row, decoder.CodePage(), decoder.Utf16());
        table.Rows[row].QsoCount = values.QsoCount;
        table.Widths[colQsoCount] =
            std::max(table.Widths[colQsoCount], QsoCountText(table.Rows[row]).size());
    }
    return table;
}

// Two rows: one with every value (widths come from it), one with nothing but a call sign.
const TParticipantTable Table = TableOf({
    {.CallSign = "Q1AA",
     .Category = "A",
     .Email = "q1aa@x.pl",
     .Name = "Jan Nowak",
     .Operators = "Q1AA Q2BBB",
     .Address = {"ul. X 1", "00-000 Y"},
     .ClaimedScore = "1200",
     .QsoCount = 12},
    {.CallSign = "Q2BBB", .Category = "SO"},
});

std::string Line(std::size_t row, const TListOptions& options) {
    return WriteListLine(Table, row, options);
}

} // namespace

TEST(WriteListLine, EachOptionAddsItsFieldAndSeparator) {
    struct TCase {
        std::string_view Option;
        TListOptions Options;
        std::string_view Full;
        std::string_view Empty;
    };
    const TCase cases[] = {
        {"call sign only", {.Category = false}, "Q1AA   ", "Q2BBB  "},
        {"category", {.Category = true}, "Q1AA   A     ", "Q2BBB  SO    "},
        {"QSO count", {.Category = false, .QsoCount = true}, "Q1AA      12  ", "Q2BBB         "},
        {"points", {.Category = false, .Points = true}, "Q1AA     1200  ", "Q2BBB          "},
        {"e-mail", {.Category = false, .Email = true}, "Q1AA   q1aa@x.pl  ", "Q2BBB             "},
        {"operators",
         {.Category = false, .Operators = true},
         "Q1AA   Q1AA Q2BBB  ",
         "Q2BBB              "},
        {"name", {.Category = false, .Name = true}, "Q1AA   Jan Nowak   ", "Q2BBB              "},
        {"address as a whole",
         {.Category = false, .Address = true, .AddressAsWhole = true},
         "Q1AA   ul. X 1 00-000 Y  ",
         "Q2BBB     "},
        {"address in columns",
         {.Category = false, .Address = true, .AddressAsWhole = false},
         "Q1AA   ul. X 1   00-000 Y          ",
         "Q2BBB                              "},
        {"address as a whole without address",
         {.Category = false, .AddressAsWhole = true},
         "Q1AA   ",
         "Q2BBB  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Option);
        EXPECT_EQ(Line(0, c.Options), c.Full);
        EXPECT_EQ(Line(1, c.Options), c.Empty);
    }
}

TEST(WriteListLine, EveryColumnOnComesInTheOrderOfTheWindowsCheckBoxes) {
    const TListOptions all{.Category = true,
                           .QsoCount = true,
                           .Points = true,
                           .Email = true,
                           .Operators = true,
                           .Name = true,
                           .Address = true,
                           .AddressAsWhole = false};
    EXPECT_EQ(Line(0, all),
              "Q1AA   A        12    1200  q1aa@x.pl  Q1AA Q2BBB  Jan Nowak   ul. X 1  "
              " 00-000 Y          ");
    EXPECT_EQ(Line(1, all),
              "Q2BBB  SO                                                               "
              "                   ");
}

TEST(WriteListLine, FieldsAreCountedInBytesAndLogBytesPassUnchanged) {
    const TParticipantTable table = TableOf({
        {.CallSign = "Q1AA",
         .Name = "\xc5\x81ukasz \xa3\xf3"
                 "d\xbc"},
        {.CallSign = "Q2BBB", .Name = "Ewa"},
    });

    const TListOptions name{.Category = false, .Name = true};
    EXPECT_EQ(WriteListLine(table, 0, name), "Q1AA   \xc5\x81ukasz \xa3\xf3"
                                             "d\xbc   ");
    EXPECT_EQ(WriteListLine(table, 1, name), "Q2BBB  Ewa            ");
}

TEST(WriteListLine, AUtf8ListIsLaidOutByCharacters) {
    TParticipantTable table = TableOf({
        {.CallSign = "Q1AA",
         .Name = "\xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82\xc4\x87",
         .ClaimedScore = "1200"},
        {.CallSign = "Q2BBB", .Name = "Ma\xb3gorzata \x8cl\xb9ska", .ClaimedScore = "45"},
        {.CallSign = "Q3CC", .Name = "Ewa", .ClaimedScore = "\xe2\x80\x93"},
    });
    DecodeToUtf8(table);

    const TListOptions options{.Category = false, .Points = true, .Name = true, .Utf8 = true};
    EXPECT_EQ(WriteListLine(table, 0, options),
              "Q1AA     1200  \xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82\xc4\x87         ");
    EXPECT_EQ(WriteListLine(table, 1, options),
              "Q2BBB      45  Ma\xc5\x82gorzata \xc5\x9al\xc4\x85ska   ");
    EXPECT_EQ(WriteListLine(table, 2, options), "Q3CC        \xe2\x80\x93  Ewa                 ");
}

TEST(WriteListLine, AUtf8ListCountsTheWidthLimitInCharacters) {
    std::string within;
    std::string beyond;
    for (int i = 0; i < 200; ++i) {
        within += "\xc5\x82"; // 200 characters in 400 bytes
    }
    for (int i = 0; i < 256; ++i) {
        beyond += "\xc5\x82";
    }
    TParticipantTable table =
        TableOf({{.CallSign = "Q1AA", .Name = within}, {.CallSign = "Q2BBB"}});
    DecodeToUtf8(table);
    EXPECT_EQ(table.Widths[colName], 200U);
    EXPECT_FALSE(table.Rows[0].ValueCapped);

    table = TableOf({{.CallSign = "Q1AA", .Name = beyond}, {.CallSign = "Q2BBB", .Name = "Ewa"}});
    DecodeToUtf8(table);
    EXPECT_EQ(table.Widths[colName], 255U);
    EXPECT_TRUE(table.Rows[0].ValueCapped);
    const TListOptions name{.Category = false, .Name = true, .Utf8 = true};
    EXPECT_EQ(WriteListLine(table, 0, name), "Q1AA   " + beyond + "   ");
    EXPECT_EQ(WriteListLine(table, 1, name), "Q2BBB  Ewa" + std::string(255 - 3 + 2 + 1, ' '));
}

TEST(WriteListLine, TheWorkedExampleGivesTwoLinesOf27Bytes) {
    const TParticipantTable table = TableOf({
        {.CallSign = "Q1AA", .Category = "A", .ClaimedScore = "1200", .QsoCount = 12},
        {.CallSign = "Q2BBB", .Category = "B", .ClaimedScore = "45", .QsoCount = 3},
    });
    const TListOptions options{.Category = true, .QsoCount = true, .Points = true};
    EXPECT_EQ(WriteListLine(table, 0, options), "Q1AA   A    "
                                                "   12"
                                                "    1200  ");
    EXPECT_EQ(WriteListLine(table, 1, options), "Q2BBB  B    "
                                                "    3"
                                                "      45  ");
}

TEST(WriteListLine, ARowWithoutQsoLinesKeepsTheColumnsAfterItAligned) {
    const TParticipantTable table = TableOf({
        {.CallSign = "Q1AA", .ClaimedScore = "1200", .QsoCount = 12345},
        {.CallSign = "Q2BBB", .ClaimedScore = "45"},
        {.CallSign = "Q3CC", .ClaimedScore = "7", .QsoCount = 6},
    });
    const TListOptions options{.Category = false, .QsoCount = true, .Points = true};
    EXPECT_EQ(WriteListLine(table, 0, options), "Q1AA      12345    1200  ");
    EXPECT_EQ(WriteListLine(table, 1, options), "Q2BBB                45  ");
    EXPECT_EQ(WriteListLine(table, 2, options), "Q3CC          6       7  ");
}

// A value of up to 255 bytes sets its column's width as always; a longer one is written whole
// with its two spaces, and only its own row falls out of line.
TEST(WriteListLine, AValueLongerThan255BytesWidensItsColumnOnlyTo255) {
    const std::string longest(255, 'L');
    const std::string tooLong(256, 'T');
    const std::string adifScore = "<CALLSIGN:6>Q1AA" + std::string(300, 'x');
    const TParticipantTable table = TableOf({
        {.CallSign = longest, .ClaimedScore = "1200"},
        {.CallSign = tooLong, .Name = "Ewa", .ClaimedScore = adifScore},
        {.CallSign = "Q3CC", .Name = "Jan", .ClaimedScore = "7"},
    });
    EXPECT_EQ(table.Widths[colCallSign], 255u);
    EXPECT_EQ(table.Widths[colClaimedScore], 255u);
    EXPECT_FALSE(table.Rows[0].ValueCapped);
    EXPECT_TRUE(table.Rows[1].ValueCapped);
    EXPECT_FALSE(table.Rows[2].ValueCapped);

    // Call sign (255 + 2), points right-aligned in 255 + 2 and their separator, name.
    const TListOptions options{.Category = false, .Points = true, .Name = true};
    EXPECT_EQ(WriteListLine(table, 0, options),
              longest + "  " + std::string(253, ' ') + "1200" + "  " + "      ");
    EXPECT_EQ(WriteListLine(table, 1, options),
              tooLong + "  " + "  " + adifScore + "  " + "Ewa   ");
    EXPECT_EQ(WriteListLine(table, 2, options),
              "Q3CC" + std::string(253, ' ') + std::string(256, ' ') + "7" + "  " + "Jan   ");
    EXPECT_EQ(WriteListLine(table, 0, options).size(), WriteListLine(table, 2, options).size());
}

TEST(StoreField, TheRowIsMarkedOnlyWhileOneOfItsValuesIsLongerThan255Bytes) {
    TParticipantTable table;
    const std::size_t row = table.AddRow();
    StoreField(table, row, colName, std::string(256, 'N'));
    FinishRow(table, row, TCodePage::Utf8, false);
    EXPECT_TRUE(table.Rows[row].ValueCapped);
    StoreField(table, row, colCallSign, "Q1AA");
    FinishRow(table, row, TCodePage::Utf8, false);
    EXPECT_TRUE(table.Rows[row].ValueCapped);
    StoreField(table, row, colName, "Jan");
    FinishRow(table, row, TCodePage::Utf8, false);
    EXPECT_FALSE(table.Rows[row].ValueCapped);
    EXPECT_EQ(table.Widths[colName], 255u);
}

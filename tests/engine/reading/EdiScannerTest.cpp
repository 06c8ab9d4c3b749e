// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogRules.h"
#include "ParticipantTable.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TLines = std::vector<std::string_view>;

// A table whose one row has read the lines as one log, named as an EDI log or not.
TParticipantTable Read(const TLines& lines, bool ediName = true,
                       TCategoryMode mode = cmFirstLetter) {
    // The table has a single row, which is why the tests look at Rows[0] and the column widths
    // come from that log alone.
    TParticipantTable table;
    const std::size_t row = table.AddRow();
    TLogRules rules({.CategoryMode = mode}, ediName);
    // The decoder lives as long as the log, because the code page and the UTF-16 flag are asked of
    // it once all the lines have been fed.
    TLogDecoder decoder;
    for (const std::string_view line : lines) {
        // Each line is decoded before the rules see it, and in log order, as sections and repeated
        // keys depend on that order.
        rules.Line(table, row, decoder.Feed(line));
    }
    // Finish closes the log's own rules after the last line, and FinishRow then completes the row
    // with what the decoder found. Keep both, in this order, when changing the helper.
    rules.Finish(table, row);
    FinishRow(table, row, decoder.CodePage(), decoder.Utf16());
    return table;
}

// An EDI log of the header lines given and two records.
TLines Log(TLines header) {
    // The head goes in front and the records' section goes last, so the lines given always fall
    // inside the header. The parameter is taken by value, so the caller's list stays as it was.
    header.insert(header.begin(), "[REG1TEST;1]");
    for (const std::string_view line :
         {"[QSORecords;2]", "261205;1200;Q9ZA;1;59;001;59;001;;JO90KA;100;;N;N;",
          "261205;1201;Q9ZB;1;59;002;59;002;;JO90KA;100;;N;N;"}) {
        header.push_back(line);
    }
    return header;
}

// Gathers the four address columns so that one comparison shows both their contents and their
// order.
std::array<std::string, 4> AddressOf(const TParticipant& row) {
    return {row.Fields[colAddress1], row.Fields[colAddress2], row.Fields[colAddress3],
            row.Fields[colAddress4]};
}

} // namespace

TEST(EdiScanner, TheHeaderFillsEveryColumnAndTheRecordsCountAsQsos) {
    const TLines log = Log({
        "TName=Zawody UKF",
        "PCall=Q1 AA",
        "PSect=Single Op 144",
        "PBand=144 MHz",
        "PAdr1=not the organiser's address",
        "RName= Jan  Kowalski ",
        "RAdr1=ul. Polna 1",
        "RAdr2=skr. 12",
        "RPoCo=00-950",
        "RCity=Warszawa",
        "RCoun=Polska",
        "RHBBS=Q1AA @Example.org",
        "MOpe1=Q1AA;Q2BB",
        "MOpe2= Q3CC , Q4DD;",
        "CQSOs=2;1",
        "CToSc=1 234",
    });
    // cmWhole keeps the category as written, whereas the default mode, read from the same log at
    // the end of this test, gives its first word in capitals.
    const TParticipantTable table = Read(log, true, cmWhole);
    const TParticipant& row = table.Rows[0];
    // Spaces are dropped from inside a call sign and an e-mail address, and the address is also
    // put in lower case. A name is only trimmed, so its inner double space stays.
    EXPECT_EQ(row.Fields[colCallSign], "Q1AA");
    EXPECT_EQ(row.Fields[colCategory], "Single Op 144");
    EXPECT_EQ(row.Fields[colEmail], "q1aa@example.org");
    EXPECT_EQ(row.Fields[colName], "Jan  Kowalski");
    // Both operator keys feed one column. Semicolons and commas separate calls, blanks around them
    // go, and the empty piece after the last semicolon adds nothing.
    EXPECT_EQ(row.Fields[colOperators], "Q1AA Q2BB Q3CC Q4DD");
    EXPECT_EQ(AddressOf(row),
              (std::array<std::string, 4>{"ul. Polna 1", "skr. 12", "00-950 Warszawa", "Polska"}));
    EXPECT_EQ(row.Fields[colClaimedScore], "1234");
    // QsoCount counts the two record lines, while ClaimedQsos is the station's own figure, kept as
    // text from CQSOs.
    EXPECT_EQ(row.QsoCount, 2u);
    EXPECT_EQ(row.Band, "144 MHz");
    EXPECT_EQ(row.ClaimedQsos, "2");
    EXPECT_TRUE(row.Edi);
    EXPECT_TRUE(row.Reg1TestLine);
    EXPECT_FALSE(row.StartOfLog);
    // Four calls of 4 characters and three spaces make 19. Below, 00-950 and Warszawa with the
    // space between them make 6 + 1 + 8 = 15.
    EXPECT_EQ(table.Widths[colOperators], 19u);
    EXPECT_EQ(table.Widths[colAddress3], 15u);

    EXPECT_EQ(Read(log).Rows[0].Fields[colCategory], "SINGLE");
}

// Each row isolates one rule. Address parts close up: whichever part comes first takes
// colAddress1, so a country follows a lone city in colAddress2. A repeated key replaces the
// earlier value even when the new one is empty.
TEST(EdiScanner, EachKeyReadsAsItsColumnDoes) {
    const struct {
        const char* Name;
        TLines Header;
        TColumn Column;
        std::string_view Expected;
    } cases[] = {
        {"keys-in-any-case", {"pcall=Q1AA"}, colCallSign, "Q1AA"},
        {"the-last-line-wins", {"PCall=Q1AA", "PCALL=Q2BB"}, colCallSign, "Q2BB"},
        {"an-empty-last-line-wins", {"RName=Jan", "RName="}, colName, ""},
        {"category-first-word", {"PSect=multi operator"}, colCategory, "MULTI"},
        {"category-first-letter", {"PSect=6 single"}, colCategory, "6"},
        {"mailbox-without-at-is-no-email", {"RHBBS=Q1AA"}, colEmail, ""},
        {"operators-one-value", {"MOpe1=Q1AA, Q2BB"}, colOperators, "Q1AA Q2BB"},
        {"operators-second-value-only", {"MOpe2=;Q3CC;;"}, colOperators, "Q3CC"},
        {"operators-space-inside-a-call-stays",
         {"MOpe1=Q1AA Q2BB;Q3CC"},
         colOperators,
         "Q1AA Q2BB Q3CC"},
        {"postal-code-alone", {"RPoCo=00-950"}, colAddress1, "00-950"},
        {"city-alone", {"RCity=Warszawa", "RCoun=Polska"}, colAddress1, "Warszawa"},
        {"country-after-the-town", {"RCity=Warszawa", "RCoun=Polska"}, colAddress2, "Polska"},
        {"second-address-line-without-the-first", {"RAdr2=skr. 12"}, colAddress1, "skr. 12"},
        {"score-without-spaces", {"CToSc= 12 345 "}, colClaimedScore, "12345"},
        // The station's own address and a header value after the header count for nothing.
        {"station-address-is-not-read", {"PAdr1=ul. Polna 1"}, colAddress1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Read(Log(c.Header)).Rows[0].Fields[c.Column], c.Expected);
    }
    // [Remarks] ends the header, so the second PCall does not replace the first and RName leaves
    // the name empty.
    const TParticipantTable late =
        Read({"[REG1TEST;1]", "PCall=Q1AA", "[Remarks]", "PCall=Q9ZZ", "RName=Jan"});
    EXPECT_EQ(late.Rows[0].Fields[colCallSign], "Q1AA");
    EXPECT_EQ(late.Rows[0].Fields[colName], "");
}

// The figure stays a string, so 24 digits survive without overflow. Leading zeros go (007 becomes
// 7), yet a lone 0 remains and differs from the empty text for no number.
TEST(EdiScanner, ClaimedQsosAreTheFirstNumberOfCQSOs) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"CQSOs=12;1", "12"}, {"CQSOs= 007 ", "7"},
        {"CQSOs=0;1", "0"},   {"CQSOs=", ""},
        {"CQSOs=none", ""},   {"CQSOs=ok 15 x 2", "15"},
        {"TName=1", ""},      {"CQSOs=123456789012345678901234", "123456789012345678901234"},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Read(Log({line})).Rows[0].ClaimedQsos, expected);
    }
}

TEST(EdiScanner, RecordsAreTheLinesNotBlankOfTheirSectionAnyDateOrPadding) {
    // Four lines count: the two records with different date lengths, the indented one and the bare
    // x. The record under [Remarks] and the one after [END;Q1AA] do not, and nor do the two blank
    // lines.
    const TParticipantTable table = Read({
        "[REG1TEST;1]",
        "PCall=Q1AA",
        "[Remarks]",
        "261205;1200;Q9ZA;1;59;001;59;001;;JO90KA;100;;N;N;",
        "[QSORecords;4]",
        "261205;1200;Q9ZA;1;59;001;59;001;;JO90KA;100;;N;N;",
        "20261205;1201;Q9ZB;1;59;002;59;002;;JO90KA;100;;N;N;      ",
        "     ",
        "",
        "   261205;1202;Q9ZC;1;59;003;59;003;;JO90KA;100;;N;N;",
        "x",
        "[END;Q1AA]",
        "261205;1203;Q9ZD;1;59;004;59;004;;JO90KA;100;;N;N;",
    });
    EXPECT_EQ(table.Rows[0].QsoCount, 4u);

    // Ten is the smallest count that needs two digits, so it shows that the column's width follows
    // the number's length.
    TLines many = {"[REG1TEST;1]", "[QSORecords;10]"};
    many.insert(many.end(), 10, "261205;1200;Q9ZA;1;59;001;59;001;;JO90KA;100;;N;N;");
    const TParticipantTable ten = Read(many);
    EXPECT_EQ(ten.Rows[0].QsoCount, 10u);
    EXPECT_EQ(ten.Widths[colQsoCount], 2u);
}

// Edi says which rules read the log, and Reg1TestLine says whether a true head line was met. They
// part when the file name alone chooses EDI. Without an EDI name only the first line that is not
// blank decides, so a later head line changes neither flag.
TEST(LogRules, TheNameOrTheFirstLineThatIsNotBlankChoosesTheRules) {
    // Call shows which rules really ran: most logs hold a call in only one format, and the mixed
    // ones give each format a different call.
    const struct {
        const char* Name;
        bool EdiName;
        TLines Lines;
        bool Edi;
        bool Reg1TestLine;
        std::string_view Call;
    } cases[] = {
        {"cabrillo", false, {"START-OF-LOG: 3.0", "CALLSIGN: Q1AA"}, false, false, "Q1AA"},
        {"edi-by-name", true, {"[REG1TEST;1]", "PCall=Q1AA"}, true, true, "Q1AA"},
        {"edi-by-its-first-line", false, {"[reg1test;1]", "PCall=Q1AA"}, true, true, "Q1AA"},
        {"blank-lines-before-the-first",
         false,
         {"", "  \t", "[REG1TEST;1]  ", "PCall=Q1AA"},
         true,
         true,
         "Q1AA"},
        // The head line further down does not make a Cabrillo log an EDI one.
        {"head-line-not-first",
         false,
         {"CALLSIGN: Q1AA", "[REG1TEST;1]", "PCall=Q2BB"},
         false,
         false,
         "Q1AA"},
        {"edi-name-without-head-line", true, {"PCall=Q1AA", "CALLSIGN: Q2BB"}, true, false, "Q1AA"},
        {"edi-name-with-a-late-head-line",
         true,
         {"PCall=Q1AA", "[REG1TEST;1]"},
         true,
         true,
         "Q1AA"},
        // A misspelt head line keeps the header, and is still no head line.
        {"edi-name-with-a-misspelt-first-line",
         true,
         {"[REGITEST;1]", "PCall=Q1AA", "[Remarks]", "PCall=Q2BB"},
         true,
         false,
         "Q1AA"},
        {"only-blank-lines", false, {"", " "}, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The row is copied because the table returned by Read is a temporary, and a reference
        // into it would dangle after this statement.
        const TParticipant row = Read(c.Lines, c.EdiName).Rows[0];
        EXPECT_EQ(row.Edi, c.Edi);
        EXPECT_EQ(row.Reg1TestLine, c.Reg1TestLine);
        EXPECT_EQ(row.Fields[colCallSign], c.Call);
    }
}

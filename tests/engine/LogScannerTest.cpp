#include "LogScanner.h"

#include <gtest/gtest.h>

#include <string>

// Tags are looked for only where they end at one of the line's colons: a tag anywhere in the line,
// several in one line, the first colon of a line already taken by a short tag.
TEST(ScanLogLine, FindsEveryTagThatEndsAtAColon) {
    const struct {
        std::string Line;
        TColumn Column;
        std::string Value;
    } cases[] = {
        {"NAME:Jan", colName, "Jan"},
        {"X NAME: Jan", colName, "Jan"},
        {"Name: Jan", colName, ""},
        {"ADDRESS: ul. Polna 1 NAME: Jan", colName, "ul. Polna 1 NAME: Jan"},
        {"ADDRESS: ul. Polna 1 NAME: Jan", colAddress1, "ul. Polna 1 NAME: Jan"},
        {"address: ul. Polna 1", colAddress1, "ul. Polna 1"},
        {"Home-Address: ul. Polna 1", colAddress1, "ul. Polna 1"},
        {"ADDRESS-CITY: Warszawa", colAddress1, ""},
        {"QSO: 1 CALLSIGN: Q1AA", colCallSign, "1CALLSIGN:Q1AA"},
        {"CALLSIGN : Q1AA", colCallSign, ""},
        {"SOAPBOX: 12:00 UTC E-MAIL: Q1AA@Example.org", colEmail,
         "12:00utce-mail:q1aa@example.org"},
        {"EMAIL: q1aa@example.org", colEmail, ""},
        {"X: CLAIMED-SCORE: 1 200", colClaimedScore, "CLAIMED-SCORE:1200"},
        {"OPERATORS: Q1AA Q1BB ", colOperators, "Q1AA Q1BB"},
        {"CATEGORY: SINGLE-OP ALL LOW", colCategory, "SINGLE-OP"},
        {"CATEGORY-OPERATOR: SINGLE-OP", colCategory, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        TParticipantTable table;
        const std::size_t row = table.AddRow();
        ScanLogLine(table, row, c.Line, cmFirstLetter);
        EXPECT_EQ(table.Rows[row].Fields[c.Column], c.Value);
    }
}

// The QSO column widens when a count reaches a new power of ten, and only by its own digits.
TEST(ScanLogLine, WidensTheQsoColumnAsTheCountGrowsADigit) {
    TParticipantTable table;
    const std::size_t row = table.AddRow();
    const struct {
        std::uint64_t Count;
        std::size_t Width;
    } steps[] = {{1, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {1000, 4}, {1234, 4}};
    std::uint64_t count = 0;
    for (const auto& step : steps) {
        while (count < step.Count) {
            ScanLogLine(table, row, "QSO: 14000 CW 2026-12-05 1200 Q1AA 599 001", cmFirstLetter);
            ++count;
        }
        EXPECT_EQ(table.Widths[colQsoCount], step.Width) << "after " << count << " QSO lines";
    }
    EXPECT_EQ(QsoCountText(table.Rows[row]), "1234");
}

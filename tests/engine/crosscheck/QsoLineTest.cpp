// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckFolder.h"

#include "crosscheck/QsoLine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// 2026-03-01 07:00 UTC in minutes since 1970.
constexpr std::int32_t March1At0700 = 29539140;

} // namespace

// Counted from the own call as 0, a plain line has six tokens and its partner at 3, half their
// number. Where two calls are as near, as Q2BB at 2 and Q3CC at 4, the earlier wins. A locator
// gives way to another call even from the very middle, but is taken when nothing else looks like a
// call.
TEST(QsoLine, ThePartnerIsTheCallShapedTokenNearestTheMiddle) {
    struct TCase {
        std::string_view Name;
        std::string_view Line;
        // Calls are expected as the line writes them: q1aa and q2bb/p keep their lower case.
        std::string_view Own;
        std::string_view Partner;
        std::string_view Sent;
        std::string_view Received;
    };
    // Some literals are split after an escape such as \xA0 because a hex escape takes in each hex
    // digit that follows, so a joined "\xA0001" would be one oversized character. A last 1 is
    // dropped after "599 004" but kept after a lone "599", where it is the number itself.
    const TCase cases[] = {
        {"plain", "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 004", "Q1AA", "Q2BB",
         "599 001", "599 004"},
        {"empty sent field", "QSO:  3700 PH 2026-03-01 0700 Q1AA 59        Q2BB 59 001", "Q1AA",
         "Q2BB", "59", "59 001"},
        {"unequal halves", "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 KOOS Q2BB 599 VANNI 164", "Q1AA",
         "Q2BB", "599 KOOS", "599 VANNI 164"},
        {"locators in the exchange",
         "QSO: 144000 PH 2026-03-01 0700 Q1AA 59 001 JO91AB Q2BB 59 002 KO02CD", "Q1AA", "Q2BB",
         "59 001 JO91AB", "59 002 KO02CD"},
        {"a locator in the very middle", "QSO: 144000 PH 2026-03-01 0700 Q1AA 59 JO91AB Q2BB 59",
         "Q1AA", "Q2BB", "59 JO91AB", "59"},
        {"only a locator looks like a call", "QSO: 144000 PH 2026-03-01 0700 Q1AA 59 jo91ab 59",
         "Q1AA", "jo91ab", "59", "59"},
        {"a transmitter digit", "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 004 1", "Q1AA",
         "Q2BB", "599 001", "599 004"},
        {"a last 1 that is the received number",
         "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 1", "Q1AA", "Q2BB", "599 001",
         "599 1"},
        {"cut numbers that look like calls",
         "QSO: 14025 CW 2026-03-01 0700 Q1AA 5NN 1TT Q2BB 5NN 4", "Q1AA", "Q2BB", "5NN 1TT",
         "5NN 4"},
        {"tabs and no-break spaces",
         "QSO:\t14025\tCW 2026-03-01\xC2\xA0"
         "0700 Q1AA 599\xA0"
         "001 Q2BB\t599 004",
         "Q1AA", "Q2BB", "599 001", "599 004"},
        {"Windows-1250 no-break spaces after Polish letters",
         "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 \xA3\xD3"
         "D\x8F\xA0Q2BB\xA0"
         "599 KRAK\xD3W\xA0",
         "Q1AA", "Q2BB",
         "599 \xA3\xD3"
         "D\x8F",
         "599 KRAK\xD3W"},
        {"a UTF-8 letter ending in 0xA0 is no space",
         "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 \xC3\xA0 Q2BB 599 \xE2\x80\xA0X", "Q1AA", "Q2BB",
         "599 \xC3\xA0", "599 \xE2\x80\xA0X"},
        {"lower case and indented", "  qso: 14025 cw 2026-03-01 0700 q1aa 599 001 q2bb/p 599 004",
         "q1aa", "q2bb/p", "599 001", "599 004"},
        {"no space after the colon", "QSO:14025 CW 20260301 0700 Q1AA 599 001 Q2BB 599 004", "Q1AA",
         "Q2BB", "599 001", "599 004"},
        {"two calls as near the middle: the earlier",
         "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 Q2BB 001 Q3CC 599", "Q1AA", "Q2BB", "599",
         "001 Q3CC 599"},
        {"a name after the exchange is no call",
         "QSO: 3700 PH 2026-03-01 0700 Q1AA 59 001 Q2BB 59 002 JAN", "Q1AA", "Q2BB", "59 001",
         "59 002 JAN"},
    };
    // One buffer serves the whole table, so tokens left from one line must not leak into the next.
    std::vector<std::string_view> tokens;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto fields = ReadQsoLine(c.Line, tokens);
        // Fatal, since the lines below dereference fields.
        ASSERT_TRUE(fields.has_value());
        EXPECT_EQ(fields->Own, c.Own);
        EXPECT_EQ(fields->Partner, c.Partner);
        EXPECT_EQ(JoinedTokens(fields->Sent), c.Sent);
        EXPECT_EQ(JoinedTokens(fields->Received), c.Received);
        // The lines differ in how they write the date, but all give the same minute.
        EXPECT_EQ(fields->Minute, March1At0700);
    }
}

TEST(QsoLine, DatesAndTimesInEveryWrittenForm) {
    struct TCase {
        std::string_view Date;
        std::string_view Time;
        std::optional<std::int32_t> Minute;
    };
    // Times are worked out from 07:00: 19.03 adds 12 * 60 + 3 minutes, and 2359 of the day before
    // takes off 7 * 60 + 1. The upper limit lies below what the type holds: 6053-01-17 would be
    // 2147474880, still 8767 short of the maximum, and is refused all the same. February 29 passes
    // in 2024 and fails in 2026.
    const TCase cases[] = {
        {"2026-03-01", "0700", March1At0700},
        {"20260301", "07:00", March1At0700},
        {"2026-03-01", "19.03", March1At0700 + 12 * 60 + 3},
        {"2026-03-01", "0000", March1At0700 - 7 * 60},
        {"2026-02-28", "2359", March1At0700 - 7 * 60 - 1},
        {"2024-02-29", "1200", 28486800},
        // From the year 1 to some days before an int's minutes run out in 6053.
        {"0001-01-01", "0000", -1035593280},
        {"6053-01-01", "0000", 2147451840},
        {"6053-01-17", "0000", std::nullopt},
        {"9999-12-31", "2359", std::nullopt},
        {"0000-12-31", "2359", std::nullopt},
        {"2026-02-29", "1200", std::nullopt},
        {"2026-13-01", "1200", std::nullopt},
        {"2026-03-00", "1200", std::nullopt},
        {"2026-03-01", "2400", std::nullopt},
        {"2026-03-01", "1260", std::nullopt},
        {"2026-03-01", "700", std::nullopt},
        {"2026/03/01", "0700", std::nullopt},
        {"26-03-01", "0700", std::nullopt},
        {"2026-03-01", "07-00", std::nullopt},
        {"2026-3-1", "0700", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Date) + " " + std::string(c.Time));
        // Comparing optionals covers both outcomes: a refused date must give nullopt, not some
        // minute.
        EXPECT_EQ(MinuteOf(c.Date, c.Time), c.Minute);
    }
}

TEST(QsoLine, LinesThatCannotBeRead) {
    // After the bad date and the bad time come a line that ends at the own call and one whose
    // remaining tokens are plain numbers, so that no partner can be found in either.
    const std::string_view cases[] = {
        "QSO: 14025 CW 2026-02-30 0700 Q1AA 599 001 Q2BB 599 004",
        "QSO: 14025 CW 2026-03-01 2460 Q1AA 599 001 Q2BB 599 004",
        "QSO: 14025 CW 2026-03-01 0700 Q1AA",
        "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 599 004",
        "QSO:",
        "X-QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 004",
    };
    std::vector<std::string_view> tokens;
    for (const std::string_view line : cases) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ReadQsoLine(line, tokens).has_value());
    }
}

// Only the start of the line is judged, so "qso:" passes here although ReadQsoLine refuses a bare
// "QSO:". The last two inputs are shorter than the prefix and must be turned down without reading
// past their end.
TEST(QsoLine, WhichLinesAreQsoLines) {
    EXPECT_TRUE(IsQsoLine("QSO: 1"));
    EXPECT_TRUE(IsQsoLine(" \tQso: 1"));
    EXPECT_TRUE(IsQsoLine("qso:"));
    EXPECT_FALSE(IsQsoLine("QSO 1"));
    EXPECT_FALSE(IsQsoLine("X-QSO: 1"));
    EXPECT_FALSE(IsQsoLine("QS"));
    EXPECT_FALSE(IsQsoLine(""));
}

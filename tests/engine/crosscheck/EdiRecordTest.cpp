// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckFolder.h"

#include "EdiLines.h"
#include "crosscheck/BandMode.h"
#include "crosscheck/EdiRecord.h"
#include "crosscheck/QsoLine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// Checks how a semicolon-separated EDI record, a band and a mode code are read, with tables of
// cases run in loops that name each row through SCOPED_TRACE. ReadEdiRecord gets the record, the
// log's own exchange and a token vector that the caller keeps and hands in again for the next
// record. The exchanges come back as tokens, which JoinedTokens turns into one text for comparing.
TEST(EdiRecord, TheSentExchangeEndsWithTheHeadersAsTheReceivedOneWithThePartners) {
    struct TCase {
        std::string_view Name;
        std::string_view Record;
        TEdiOwnExchange Own;
        std::string_view Sent;
        std::string_view Received;
    };
    // Counted from 0, fields 4 and 5 begin the sent exchange and 6 to 9 are the received one. In
    // the first row 599 and 001 are followed by the own WA and JO91AA, while 579, 012, KR and
    // JO92BB come from the record; the 120 after them belongs to neither.
    const TCase cases[] = {
        {"every field",
         "260301;0705;q2bb/p;2;599;001;579;012;KR;JO92BB;120;;N;N;",
         {"WA", "JO91AA"},
         "599 001 WA JO91AA",
         "579 012 KR JO92BB"},
        {"empty fields give no token",
         "260301;0705;Q2BB;1;59;001;59;012;;JO92BB;120;;;;",
         {"", "JO91AA"},
         "59 001 JO91AA",
         "59 012 JO92BB"},
        {"a field of two words",
         "260301;0705;Q2BB;1;59;001;59;012;AB  12;;;;;;",
         {"X 1", ""},
         "59 001 X 1",
         "59 012 AB 12"},
        {"a record cut short", "260301;0705;Q2BB;6", {"", ""}, "", ""},
    };
    std::vector<std::string_view> tokens;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<TEdiQso> qso = ReadEdiRecord(c.Record, c.Own, tokens);
        ASSERT_TRUE(qso.has_value());
        EXPECT_EQ(qso->Minute, March1("0705"));
        EXPECT_EQ(JoinedTokens(qso->Sent), c.Sent);
        EXPECT_EQ(JoinedTokens(qso->Received), c.Received);
    }
    // The loop compares only minutes and exchanges, so the first record is read again for its
    // call, which keeps its lower case, and its mode code 2.
    const std::optional<TEdiQso> qso = ReadEdiRecord(cases[0].Record, cases[0].Own, tokens);
    EXPECT_EQ(qso->Partner, "q2bb/p");
    EXPECT_EQ(qso->Mode, "CW");
}

TEST(EdiRecord, DatesOfThisCenturyAndRecordsThatCannotBeRead) {
    struct TCase {
        std::string_view Record;
        std::optional<std::int32_t> Minute;
    };
    // Six digits get 20 in front, so 991231 is 2099 and not 1999. A record may end after the mode,
    // but one without a call is refused.
    const TCase cases[] = {
        {"260301;0700;Q2BB;1;59;001", March1("0700")},
        {"20260301;0700;Q2BB;1;59;001", March1("0700")},
        {"991231;2359;Q2BB;1;59;001", MinuteOf("2099-12-31", "2359")},
        {" 260301 ; 0700 ; Q2BB ;1", March1("0700")},
        {"261301;0700;Q2BB;1;59;001", std::nullopt},
        {"260230;0700;Q2BB;1;59;001", std::nullopt},
        {"26031;0700;Q2BB;1;59;001", std::nullopt},
        {"260301;2400;Q2BB;1;59;001", std::nullopt},
        {"260301;700;Q2BB;1;59;001", std::nullopt},
        {"260301;;Q2BB;1;59;001", std::nullopt},
        {"260301;0700;;1;59;001", std::nullopt},
        {"260301;0700", std::nullopt},
    };
    std::vector<std::string_view> tokens;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Record);
        const std::optional<TEdiQso> qso = ReadEdiRecord(c.Record, {}, tokens);
        // Comparing presence first means that both optionals hold a value wherever they are
        // dereferenced below.
        ASSERT_EQ(qso.has_value(), c.Minute.has_value());
        if (qso) {
            EXPECT_EQ(qso->Minute, *c.Minute);
        }
    }
}

TEST(EdiRecord, BandsAsEdiLogsWriteThem) {
    struct TCase {
        std::string_view Band;
        std::string_view Named; // "" for no known band
    };
    // A number without a unit counts as MHz, and comma and point both mark decimals: 1,3 GHz and
    // 1296 MHz are both 23cm. A second comma, a missing number or one too large gives no band.
    const TCase cases[] = {
        {"144 MHz", "2m"},     {"144MHZ", "2m"},     {"144", "2m"},
        {"145,500 MHz", "2m"}, {"2m", "2m"},         {"50 MHz", "6m"},
        {"70 MHz", "4m"},      {"432 MHz", "70cm"},  {"435", "70cm"},
        {"70CM", "70cm"},      {"1,3 GHz", "23cm"},  {"1.3GHz", "23cm"},
        {"1,2 GHz", "23cm"},   {"1296 MHz", "23cm"}, {"2,3 GHz", "2.3G"},
        {"2320", "2.3G"},      {"3,4 GHz", "3.4G"},  {"5,7 GHz", "5.7G"},
        {"10 GHz", "10G"},     {"10368 MHz", "10G"}, {"24 GHz", "24G"},
        {"47 GHz", "47G"},     {"76 GHz", "75G"},    {"122 GHz", ""},
        {"1,3,5 GHz", ""},     {"VHF", ""},          {"", ""},
        {"999999999999", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Band);
        // Band 0 means unknown and becomes an empty name here, without asking KnownBandName.
        const std::uint16_t band = EdiBand(EdiBandKey(c.Band));
        EXPECT_EQ(band == 0 ? std::string_view() : KnownBandName(band), c.Named);
    }
}

TEST(EdiRecord, ModeCodes) {
    EXPECT_EQ(EdiMode("1"), "SSB");
    EXPECT_EQ(EdiMode("2"), "CW");
    EXPECT_EQ(EdiMode("5"), "AM");
    EXPECT_EQ(EdiMode("6"), "FM");
    EXPECT_EQ(EdiMode("7"), "RTTY");
    // A code without a name comes back as written; 12 is compared whole, not by its first digit.
    EXPECT_EQ(EdiMode("3"), "3");
    EXPECT_EQ(EdiMode("0"), "0");
    EXPECT_EQ(EdiMode("12"), "12");
    EXPECT_EQ(EdiMode(""), "");
}

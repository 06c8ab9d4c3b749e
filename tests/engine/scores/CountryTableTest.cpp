// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/CountryTable.h"
#include "scores/CountryFile.h"

#include "ErrorText.h"
#include "FileError.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Entities of our own beside a few real ones, in the file's form: Q land for the invented calls,
// with an island of the WAE list alone, and calls placed one by one elsewhere.
constexpr std::string_view Fixture =
    "Poland:                   15:  28:  EU:   52.28:   -18.67:    -1.0:  SP:\n"
    "    3Z,HF,SN,SO,SP,SQ,SR;\n"
    "Q Island:                 33:  37:  AF:   35.67:   -12.67:    -1.0:  *Q7:\n"
    "    Q7,=Q4AA;\n"
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DA,DB,DC,DD,DF,DG,DH,DJ,DK,DL,DM,DN,DO,DP,DQ,DR,=Q1XX,=Q2AA/P,\n"
    "    =Q4AA;\n"
    "Q Land:                   05:  08:  NA:   37.60:    91.87:     5.0:  Q:\n"
    "    Q,Q9(16)[29]{AS},=Q3ZZ<10.5/-20.25>~-3.5~;\r\n";

// The name given to the parser serves only its messages, as the text comes from memory and no file
// is opened. Each test builds its own table, so none depends on another.
TCountryTable FixtureTable() {
    return ParseCountryTable(Fixture, "cty.dat");
}

// Gives back a string of its own, so the table passed in may be a temporary that dies with the
// statement. A call that has no country becomes "(none)", which lets one list of cases hold both
// outcomes.
std::string CountryOf(const TCountryTable& table, std::string_view call) {
    const std::optional<TCallCountry> country = table.CountryOf(call);
    return country ? std::string(country->Country) : "(none)";
}

} // namespace

TEST(CountryTable, ExactCallsThenTheLongestPrefixByThePortableRules) {
    const TCountryTable table = FixtureTable();
    struct TCase {
        std::string_view Call;
        std::string_view Country;
    };
    // A lone digit after the slash replaces the call's own: Q1AA/7 is looked up as Q7AA and lands
    // on the island, Q7AA/1 goes back to Q land, and Q1XX/3 is no longer the exact call Q1XX. A
    // prefix before the slash outranks even an exact call, so SP/Q1XX is Polish. Q1XXA shows that
    // an exact call is no prefix, and Q2AA that one listed with /P does not cover the bare call.
    // Q4AA stands under two entities and goes to the earlier one. Q1AA/ZZ has no country, as its
    // unknown ending is not dropped in favour of Q1AA.
    const TCase cases[] = {
        {"Q1AA", "q"},     {"q1aa", "q"},       {"Q9AA", "q"},         {"Q7AA", "q7"},
        {"Q1AA/P", "q"},   {"Q1AA/M", "q"},     {"Q1AA/MM", "q"},      {"Q1AA/AM", "q"},
        {"Q1AA/QRP", "q"}, {"DL/Q1AA", "dl"},   {"Q1AA/DL", "dl"},     {"SP/Q1XX", "sp"},
        {"Q1AA/7", "q7"},  {"Q7AA/1", "q"},     {"Q1XX", "dl"},        {"Q1XXA", "q"},
        {"Q1XX/P", "dl"},  {"Q2AA/P", "dl"},    {"Q2AA", "q"},         {"Q4AA", "q7"},
        {"Q1XX/3", "q"},   {"DK/Q7AA/P", "dl"}, {"ZZ1AA", "(none)"},   {"1", "(none)"},
        {"", "(none)"},    {"/", "(none)"},     {"Q1AA/ZZ", "(none)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Call);
        EXPECT_EQ(CountryOf(table, c.Call), c.Country);
    }
}

TEST(CountryTable, WhatTheEntityAndItsAliasSay) {
    const TCountryTable table = FixtureTable();
    // The island of the WAE list counts as an entity too; aliases and exact calls add none.
    EXPECT_EQ(table.EntityCount(), 4u);

    const std::optional<TCallCountry> polish = table.CountryOf("SP/Q1AA");
    ASSERT_TRUE(polish);
    EXPECT_EQ(polish->Country, "sp");
    EXPECT_EQ(polish->DxccEntity, "sp");
    EXPECT_EQ(polish->Name, "Poland");
    EXPECT_EQ(polish->Continent, "eu");
    EXPECT_EQ(polish->CqZone, 15);
    EXPECT_EQ(polish->ItuZone, 28);
    EXPECT_DOUBLE_EQ(polish->Latitude, 52.28);
    // The file counts longitude positive to the west and gives the offset with its sign reversed;
    // the table turns both, so -18.67 becomes 18.67 and -1.0 becomes 1.
    EXPECT_DOUBLE_EQ(polish->Longitude, 18.67);
    EXPECT_DOUBLE_EQ(polish->UtcOffset, 1);
    EXPECT_FALSE(polish->WaeOnly);

    // The prefix's overrides, and the exact call's.
    const std::optional<TCallCountry> zoned = table.CountryOf("Q9AA");
    ASSERT_TRUE(zoned);
    EXPECT_EQ(zoned->CqZone, 16);
    EXPECT_EQ(zoned->ItuZone, 29);
    EXPECT_EQ(zoned->Continent, "as");
    // Q9 overrides its zones and continent alone, so the position is still that of Q land: 91.87
    // in the file, negated.
    EXPECT_DOUBLE_EQ(zoned->Longitude, -91.87);
    const std::optional<TCallCountry> placed = table.CountryOf("Q3ZZ");
    ASSERT_TRUE(placed);
    // The reverse of Q9: this exact call overrides position and offset, and keeps the zone and
    // continent of its entity. The overrides have their signs turned as the entity's fields do,
    // -20.25 to 20.25 and -3.5 to 3.5.
    EXPECT_EQ(placed->CqZone, 5);
    EXPECT_EQ(placed->Continent, "na");
    EXPECT_DOUBLE_EQ(placed->Latitude, 10.5);
    EXPECT_DOUBLE_EQ(placed->Longitude, 20.25);
    EXPECT_DOUBLE_EQ(placed->UtcOffset, 3.5);
    // One letter away from the exact call, so the plain prefix Q answers with the entity's own
    // offset, 5.0 turned to -5.
    EXPECT_DOUBLE_EQ(table.CountryOf("Q3ZY")->UtcOffset, -5);

    // An island of the WAE list alone lies in a DXCC entity of its prefixes' or exact calls'.
    const std::optional<TCallCountry> island = table.CountryOf("Q7AA");
    ASSERT_TRUE(island);
    EXPECT_TRUE(island->WaeOnly);
    EXPECT_EQ(island->Country, "q7");
    // Q7 itself belongs to the island alone; the shorter prefix Q leads to the DXCC entity around
    // it.
    EXPECT_EQ(island->DxccEntity, "q");
    EXPECT_EQ(island->Continent, "af");
    // Here the exact call decides: Q4AA is also listed under Germany, which outweighs the prefix
    // Q, although its country remains q7.
    EXPECT_EQ(table.CountryOf("Q4AA")->DxccEntity, "dl");
}

TEST(CountryTable, AFileNotInTheFormNamesTheLine) {
    const std::string entity = "Q Land:  05:  08:  NA:   37.60:    91.87:     5.0:  Q:\n";
    struct TCase {
        std::string_view Name;
        std::string Bytes;
        std::string Message;
    };
    // Blank lines are skipped but counted: in the CQ zone case the blank line is 1, Q Land 2, its
    // prefixes 3 and the bad entity 4. A list without its semicolon is reported where that shows:
    // at the last line when the file ends, at the next entity's line when one follows. Zones 41
    // and 91 lie just past the last CQ zone, 40, and the last ITU zone, 90.
    const TCase cases[] = {
        {"too few fields", "Q Land:  05:  08:  NA:   37.60:    91.87:  Q:\n    Q;\n",
         "Wiersz nie jest wierszem kraju (osiem pól, każde zakończone dwukropkiem) w pliku "
         "krajów cty.dat, wiersz 1."},
        {"prefixes first", "    Q;\n" + entity,
         "Wiersz nie jest wierszem kraju (osiem pól, każde zakończone dwukropkiem) w pliku "
         "krajów cty.dat, wiersz 1."},
        {"CQ zone", "\n" + entity + "    Q;\nR Land: 4x: 8: NA: 1: 2: 3: R:\n    R;\n",
         "Zła strefa CQ '4x' w pliku krajów cty.dat, wiersz 4."},
        {"ITU zone", "Q Land: 5: 91: NA: 1: 2: 3: Q:\n    Q;\n",
         "Zła strefa ITU '91' w pliku krajów cty.dat, wiersz 1."},
        {"continent", "Q Land: 5: 8: XX: 1: 2: 3: Q:\n    Q;\n",
         "Zły kontynent 'XX' w pliku krajów cty.dat, wiersz 1."},
        {"latitude", "Q Land: 5: 8: NA: 91: 2: 3: Q:\n    Q;\n",
         "Zła szerokość geograficzna '91' w pliku krajów cty.dat, wiersz 1."},
        {"longitude", "Q Land: 5: 8: NA: 1: 2e: 3: Q:\n    Q;\n",
         "Zła długość geograficzna '2e' w pliku krajów cty.dat, wiersz 1."},
        {"offset", "Q Land: 5: 8: NA: 1: 2: : Q:\n    Q;\n",
         "Zła różnica czasu '' w pliku krajów cty.dat, wiersz 1."},
        {"after the fields", "Q Land: 5: 8: NA: 1: 2: 3: Q: R\n    Q;\n",
         "Tekst za polami kraju 'R' w pliku krajów cty.dat, wiersz 1."},
        {"no prefix", "Q Land: 5: 8: NA: 1: 2: 3: *:\n    Q;\n",
         "Kraj bez nazwy lub prefiksu w pliku krajów cty.dat, wiersz 1."},
        {"unended", entity + "    Q,\n    Q1;\n" + entity + "    Q,\n",
         "Brak średnika po prefiksach kraju 'Q Land' w pliku krajów cty.dat, wiersz 5."},
        {"next entity", entity + "    Q,\n" + entity + "    Q;\n",
         "Brak średnika po prefiksach kraju 'Q Land' w pliku krajów cty.dat, wiersz 3."},
        {"override", entity + "    Q,Q9(16;\n",
         "Zły prefiks 'Q9(16' w pliku krajów cty.dat, wiersz 2."},
        {"zone override", entity + "    Q,Q9(41);\n",
         "Zły prefiks 'Q9(41)' w pliku krajów cty.dat, wiersz 2."},
        {"character", entity + "    Q,Q-9;\n",
         "Zły prefiks 'Q-9' w pliku krajów cty.dat, wiersz 2."},
        {"exact call alone", entity + "    =;\n",
         "Zły prefiks '=' w pliku krajów cty.dat, wiersz 2."},
        {"after the semicolon", entity + "    Q; R\n",
         "Tekst za średnikiem 'R' w pliku krajów cty.dat, wiersz 2."},
        {"empty", "\r\n\n", "Plik krajów cty.dat nie zawiera żadnego kraju."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            // The parse must throw; should it return, the next line records a failure and the loop
            // goes on to the remaining cases.
            ParseCountryTable(c.Bytes, "cty.dat");
            ADD_FAILURE() << "no error";
        } catch (const TCountryFileError& failure) {
            EXPECT_EQ(FailureText(failure), c.Message);
            EXPECT_EQ(failure.Path(), "cty.dat");
        }
    }
}

TEST(CountryTable, ReadsAFileByItsPath) {
    const TTempFolder folder;
    folder.Write("cty.dat", Fixture);
    EXPECT_EQ(ReadCountryTable(folder / "cty.dat").EntityCount(), 4u);
    EXPECT_EQ(CountryOf(ReadCountryTable(folder / "cty.dat"), "DL/Q1AA"), "dl");

    const std::filesystem::path missing = folder / "brak.dat";
    try {
        ReadCountryTable(missing);
        ADD_FAILURE() << "no error";
    } catch (const TFileError& failure) {
        EXPECT_EQ(FailureText(failure), "Nie można otworzyć pliku " + PathToUtf8(missing) +
                                            ": nie ma takiego pliku ani katalogu.");
    }

    // One byte over the limit. The content is blanks alone, so the message about size, not the one
    // about a file with no country, shows that the size is checked before the text is parsed.
    folder.Write("duży.dat", std::string(CountryFileLimit + 1, ' '));
    try {
        ReadCountryTable(folder / "duży.dat");
        ADD_FAILURE() << "no error";
    } catch (const TCountryFileError& failure) {
        EXPECT_EQ(FailureText(failure), "Plik krajów " + PathToUtf8(folder / "duży.dat") +
                                            " jest większy niż 16 MiB: to nie plik krajów.");
    }
}

// The field's own file, where Debian's hamradio-files has put it (under Wine too, through its
// drive of the whole file system).
TEST(CountryTable, DebiansFilePlacesWellKnownPrefixes) {
    const std::filesystem::path file = "/usr/share/hamradio-files/cty.dat";
    // A machine without the package skips the test instead of failing it.
    if (!std::filesystem::exists(file)) {
        GTEST_SKIP() << "no " << PathToUtf8(file);
    }
    const TCountryTable table = ReadCountryTable(file);
    struct TCase {
        std::string_view Prefix;
        std::string_view Country;
    };
    // KL7 must win over the shorter K, and IT9 over I. Q1AA has no country here, since no real
    // call sign begins with Q.
    const TCase cases[] = {
        {"SP", "sp"}, {"DL", "dl"},  {"K", "k"},     {"W1", "k"},        {"VE", "ve"},
        {"JA", "ja"}, {"KL7", "kl"}, {"IT9", "it9"}, {"Q1AA", "(none)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Prefix);
        EXPECT_EQ(CountryOf(table, c.Prefix), c.Country);
    }
    // IT9 is a country of the WAE list alone, so its DXCC entity is Italy's, found as Q was for Q7
    // above.
    EXPECT_EQ(table.CountryOf("IT9")->DxccEntity, "i");
    EXPECT_EQ(table.CountryOf("SP")->Continent, "eu");
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "SafeFileNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TNames = std::vector<std::string>;

const TFileNameRules Posix{255, false, false};
const TFileNameRules Windows{255, true, true};

std::string Repeated(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

} // namespace

TEST(SafeFileNames, NamesThatNoSystemTakesAreMadeSafe) {
    struct TCase {
        std::string Wanted;
        std::string Expected;
    };
    const TCase cases[] = {
        {"Q1AA/P", "Q1AA-P.txt"},     {"a:b*c?\"<>|\\d", "a-b-c------d.txt"},
        {"con", "con-.txt"},          {"CON.X", "CON-.X.txt"},
        {"CON .X", "CON- .X.txt"},    {"Aux.log.x", "Aux-.log.x.txt"},
        {"CONIN$", "CONIN$-.txt"},    {"conout$.a", "conout$-.a.txt"},
        {"COM0", "COM0-.txt"},        {"LPT9.B", "LPT9-.B.txt"},
        {"COM¹", "COM¹-.txt"},        {"lpt³.x", "lpt³-.x.txt"},
        {"COM10", "COM10.txt"},       {"COM⁴", "COM⁴.txt"},
        {"CONSOLE", "CONSOLE.txt"},   {"CON 144 MHz", "CON 144 MHz.txt"},
        {"Q1AA.CON", "Q1AA.CON.txt"}, {"", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Wanted);
        EXPECT_EQ(SafeFileNames({c.Wanted}, ".txt", Posix), TNames{c.Expected});
    }
}

// Bytes on POSIX, UTF-16 units on Windows: a character is never cut in two, and a clash's suffix
// takes its room from the name.
TEST(SafeFileNames, ANameIsCutToTheFileSystemsLimit) {
    const std::string polish = Repeated("Ą", 130);
    const std::string emoji = Repeated("😀", 128);
    EXPECT_EQ(SafeFileNames({polish, emoji}, ".txt", Posix),
              (TNames{Repeated("Ą", 125) + ".txt", Repeated("😀", 62) + ".txt"}));
    EXPECT_EQ(SafeFileNames({polish, emoji}, ".txt", Windows),
              (TNames{polish + ".txt", Repeated("😀", 125) + ".txt"}));

    const TFileNameRules narrow{12, false, false};
    EXPECT_EQ(SafeFileNames({"ABCDEFGHIJ", "ABCDEFGHIJK", "ABCDEFGHXYZ", "ĄĄĄĄĄ"}, ".txt", narrow),
              (TNames{"ABCDEFGH.txt", "ABCD (2).txt", "ABCD (3).txt", "ĄĄĄĄ.txt"}));
    const TFileNameRules tiny{9, false, false};
    EXPECT_EQ(SafeFileNames({"ĄĄĄĄĄ"}, ".txt", tiny), TNames{"ĄĄ.txt"});
}

// Names clash as the file system compares them: byte by byte on POSIX; on Windows by the simple
// upper case of every letter (so "ß" is not "SS", as NTFS has it).
TEST(SafeFileNames, ClashesAreDecidedAsTheFileSystemComparesNames) {
    const TNames wanted = {"SPĄ7", "SPą7", "q1aa", "Q1AA", "Q1AA (2)", "STRASSE", "STRAßE", "Q1AA"};
    EXPECT_EQ(SafeFileNames(wanted, ".txt", Posix),
              (TNames{"SPĄ7.txt", "SPą7.txt", "q1aa.txt", "Q1AA.txt", "Q1AA (2).txt", "STRASSE.txt",
                      "STRAßE.txt", "Q1AA (3).txt"}));
    EXPECT_EQ(SafeFileNames(wanted, ".txt", Windows),
              (TNames{"SPĄ7.txt", "SPą7 (2).txt", "q1aa.txt", "Q1AA (2).txt", "Q1AA (2) (2).txt",
                      "STRASSE.txt", "STRAßE.txt", "Q1AA (3).txt"}));
}

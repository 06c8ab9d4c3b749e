// SPDX-License-Identifier: GPL-3.0-or-later

#include "CodePageLogs.h"
#include "RunList.h"
#include "TempFolder.h"
#include "TestRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// How a run reads the letters of its logs: each log in its own code page, UTF-16 and byte-order
// marks, and the UTF-8 list laid out by what the eye sees.

namespace {

using namespace std::string_literals;

// The text as UTF-16 with its byte-order mark, little or big endian.
std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The list a run over the folder writes with the options.
std::string ListOf(const TTempFolder& folder, const TListOptions& options) {
    const TRunRequest request = TestRequest(folder.Path(), options);
    RunWithoutProgress(request);
    return ReadFileBytes(DefaultListFile(request));
}

// The kinds of the remarks a run over the folder makes.
std::vector<TRemarkKind> RemarkKinds(const TTempFolder& folder) {
    const TRunResult result = RunWithoutProgress(TestRequest(folder.Path()));
    std::vector<TRemarkKind> kinds;
    for (const TRemark& remark : result.Remarks) {
        kinds.push_back(remark.Kind);
    }
    return kinds;
}

constexpr TListOptions NameList{.Category = false, .Name = true};
constexpr TListOptions Utf8NameList{.Category = false, .Name = true, .Utf8 = true};

} // namespace

// A UTF-16 log is read as any other: its call sign, name and QSO lines are found; the UTF-8 list
// holds its name as it is, the plain list in Windows-1250 with '?' for what that lacks.
TEST(RunListText, AUtf16LogIsReadInEitherByteOrder) {
    const std::u16string log = u"START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                               u"NAME: \u0141ukasz \u041A\u0438\u0440\u0438\u043B\r\n"
                               u"QSO: 3500 CW 2026-12-05 1800 Q1AA 599 001 Q2BB 599 001\r\n";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        TTempFolder folder;
        folder.Write("q1aa.log", Utf16(log, bigEndian));
        EXPECT_EQ(ListOf(folder, NameList), "Q1AA  \xA3ukasz ?????   \r\n");
        EXPECT_EQ(ListOf(folder, Utf8NameList),
                  "Q1AA  \xC5\x81ukasz \xD0\x9A\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBB   \r\n");
        EXPECT_EQ(RemarkKinds(folder), std::vector<TRemarkKind>{});
    }
}

// The byte-order mark of a UTF-8 log is no part of its first line.
TEST(RunListText, AUtf8ByteOrderMarkIsSkippedAtTheStart) {
    TTempFolder folder;
    folder.Write("q1aa.log", "\xEF\xBB\xBFSTART-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                             "QSO: 3500 CW 2026-12-05 1800 Q1AA 599 001 Q2BB 599 001\r\n");
    EXPECT_EQ(RemarkKinds(folder), std::vector<TRemarkKind>{});
    EXPECT_EQ(ListOf(folder, NameList), "Q1AA      \r\n");
}

// A file that holds a byte-order mark alone holds no text: it is an empty file like one of no
// byte, with that one remark.
TEST(RunListText, AFileOfAByteOrderMarkAloneIsEmpty) {
    TTempFolder folder;
    folder.Write("1.log", "\xFF\xFE");
    folder.Write("2.log", "\xFE\xFF");
    folder.Write("3.log", "\xEF\xBB\xBF");
    EXPECT_EQ(RemarkKinds(folder), std::vector<TRemarkKind>(3, TRemarkKind::EmptyFile));
}

// Each log's names read right in the UTF-8 list, whatever its code page; the plain list keeps
// the logs' bytes. A Windows-1250 name whose bytes happen to be UTF-8 is read with its log.
TEST(RunListText, EachLogIsDecodedInItsOwnCodePage) {
    TTempFolder folder;
    folder.Write("1.log", PolishLog);
    folder.Write("2.log", BulgarianLog);
    folder.Write("3.log", RussianLog);
    folder.Write("4.log", FrenchLog);
    folder.Write("5.log",
                 LogOfLines({"CALLSIGN: Q5JJ", "NAME: JAN J\xD3\x8FWIAK", "ADDRESS: KRAK\xD3W"}));
    folder.Write("6.log", LogOfLines({"CALLSIGN: Q6MM", "NAME: \xC5\x81ukasz",
                                      "ADDRESS: \xA3\xF3"
                                      "d\x9F"}));

    EXPECT_EQ(
        ListOf(folder, Utf8NameList),
        "Q1AA  Grzegorz Brz\xC4\x99"
        "czyszczykiewicz   \r\n"
        "Q7KD  \xD0\x9A\xD0\xB0\xD0\xBB\xD0\xB8\xD0\xBD \xD0\x94\xD0\xB8\xD0\xBC\xD0\xB8\xD1\x82"
        "\xD1\x80\xD0\xBE\xD0\xB2                 \r\n"
        "Q8SI  \xD0\xA1\xD0\xB5\xD1\x80\xD0\xB3\xD0\xB5\xD0\xB9 \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"
        "\xD0\xBE\xD0\xB2                  \r\n"
        "Q9HL  H\xC3\xA9l\xC3\xA8ne Lef\xC3\xA8vre                 \r\n"
        "Q5JJ  JAN J\xC3\x93\xC5\xB9WIAK                    \r\n"
        // Read wholly as Windows-1250: its UTF-8 line shows garbled (0x81 is no character
        // there).
        "Q6MM  \xC4\xB9\xEF\xBF\xBDukasz                        \r\n");
    EXPECT_EQ(ListOf(folder, NameList),
              "Q1AA  Grzegorz Brz\xEA"
              "czyszczykiewicz   \r\n"
              "Q7KD  \xCA\xE0\xEB\xE8\xED \xC4\xE8\xEC\xE8\xF2\xF0\xEE\xE2                 \r\n"
              "Q8SI  \xF3\xC5\xD2\xC7\xC5\xCA \xE9\xD7\xC1\xCE\xCF\xD7                  \r\n"
              "Q9HL  H\xE9l\xE8ne Lef\xE8vre                 \r\n"
              "Q5JJ  JAN J\xD3\x8FWIAK                    \r\n"
              "Q6MM  \xC5\x81ukasz                        \r\n");
}

// Every value stored widens its column, in the UTF-8 list too: a folder of printable ASCII gives
// the same list with and without it, a call sign replaced by a shorter one included.
TEST(RunListText, AnAsciiFolderGivesTheSameListWithAndWithoutUtf8) {
    TTempFolder folder;
    folder.Write("a.log", LogOfLines({"CALLSIGN: Q1AAAAAA", "CALLSIGN: Q1AA", "NAME: Jan Nowak",
                                      "NAME: Jan", "ADDRESS: ul. Polna 1", "CLAIMED-SCORE: 12345",
                                      "CLAIMED-SCORE: 1", "QSO: 3500"}));
    folder.Write("b.log", LogOfLines({"CALLSIGN: Q2BB", "NAME: Ewa", "CATEGORY: SINGLE-OP"}));
    const TListOptions every{.CategoryMode = cmWhole,
                             .QsoCount = true,
                             .Points = true,
                             .Email = true,
                             .Operators = true,
                             .Name = true,
                             .Address = true,
                             .AddressAsWhole = false};
    TListOptions utf8 = every;
    utf8.Utf8 = true;
    const std::string list = ListOf(folder, every);
    EXPECT_EQ(list.substr(0, list.find('\r')).find("Q1AA      "), 0U);
    EXPECT_EQ(ListOf(folder, utf8), list);
}

// The UTF-8 list pads by display width: a decomposed letter (composed first), wide characters
// and an emoji line up with the rest; the 255 limit counts the same width.
TEST(RunListText, AUtf8ListIsLaidOutByDisplayWidth) {
    std::string wide;
    for (int i = 0; i < 128; ++i) {
        wide += "\xE5\xB1\xB1"; // 128 ideographs, 256 columns
    }
    TTempFolder folder;
    folder.Write("1.log", LogOfLines({"CALLSIGN: Q1AA", "NAME: Jo\xCC\x81zef"}));
    folder.Write("2.log", LogOfLines({"CALLSIGN: Q2BB", "NAME: \xE5\xB1\xB1\xE7\x94\xB0"}));
    folder.Write("3.log", LogOfLines({"CALLSIGN: Q3CC", "NAME: Ewa \xF0\x9F\x93\xBB"}));
    EXPECT_EQ(ListOf(folder, Utf8NameList), "Q1AA  J\xC3\xB3zef    \r\n"
                                            "Q2BB  \xE5\xB1\xB1\xE7\x94\xB0     \r\n"
                                            "Q3CC  Ewa \xF0\x9F\x93\xBB   \r\n");

    folder.Write("4.log", LogOfLines({"CALLSIGN: Q4DD", "NAME: " + wide.substr(0, 3 * 127)}));
    folder.Write("5.log", LogOfLines({"CALLSIGN: Q5EE", "NAME: " + wide}));
    const TRunRequest request = TestRequest(folder.Path(), Utf8NameList);
    const TRunResult result = RunWithoutProgress(request);
    const std::string list = ReadFileBytes(DefaultListFile(request));
    EXPECT_EQ(list.substr(0, list.find('\r')),
              "Q1AA  J\xC3\xB3zef" + std::string(255 - 5 + 2 + 1, ' '));
    std::vector<std::string> longValues;
    for (const TRemark& remark : result.Remarks) {
        if (remark.Kind == TRemarkKind::LongValue) {
            longValues.insert(longValues.end(), remark.Files.begin(), remark.Files.end());
        }
    }
    EXPECT_EQ(longValues, std::vector<std::string>{"5.log"});
}

// In the UTF-8 list a TAB is a space, and no bidirectional control or line separator can reorder
// or break a row.
TEST(RunListText, AUtf8ListShowsNoControlThatMovesTheRow) {
    TTempFolder folder;
    folder.Write("1.log", LogOfLines({"CALLSIGN: Q1AA", "NAME: Jan\tNowak"}));
    folder.Write("2.log", LogOfLines({"CALLSIGN: Q2BB", "NAME: \xE2\x80\xAE"
                                                        "Ewa\xE2\x80\xA8"
                                                        "x"}));
    EXPECT_EQ(ListOf(folder, Utf8NameList), "Q1AA  Jan Nowak   \r\n"
                                            "Q2BB  \xEF\xBF\xBD"
                                            "Ewa\xEF\xBF\xBD"
                                            "x      \r\n");
    EXPECT_EQ(ListOf(folder, NameList), "Q1AA  Jan\tNowak    \r\n"
                                        "Q2BB  \xE2\x80\xAE"
                                        "Ewa\xE2\x80\xA8"
                                        "x   \r\n");
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextEncoding.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <iconv.h>
#endif

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Checks how DecodedText turns bytes of unknown encoding into UTF-8, and how CodePointCount and
// FirstCodePoints measure and cut the result. Single upper bytes are compared with what iconv
// gives for CP1250, so the expected values do not come from the code under test. Whole strings are
// then compared with a fixed table, and each result is decoded a second time to show that it no
// longer changes. Bytes without a character, and control characters other than tab, are expected
// as U+FFFD.
constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

#ifndef _WIN32
// The byte as the C library's own Windows-1250 converter reads it; empty when it defines no
// character for the byte.
std::string ConvertedByIconv(unsigned char byte) {
    // iconv_open takes the target encoding first and the source second.
    const iconv_t converter = iconv_open("UTF-8", "CP1250");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "no CP1250 converter";
        return {};
    }
    char in = static_cast<char>(byte);
    // One CP1250 byte becomes at most three bytes of UTF-8, so the output cannot run out of room.
    char out[8];
    char* inPointer = &in;
    char* outPointer = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    // Kept before iconv_close, which may overwrite errno.
    const int reason = errno;
    iconv_close(converter);
    if (converted == static_cast<std::size_t>(-1)) {
        // Only EILSEQ means a byte without a character; another reason fails the test instead of
        // passing as an undefined byte.
        EXPECT_EQ(reason, EILSEQ) << static_cast<int>(byte);
        return {};
    }
    // iconv moved outPointer past the last byte it wrote, so the two pointers bound the character
    // and no terminator is needed.
    return std::string(out, outPointer);
}
#endif

} // namespace

TEST(TextEncoding, EveryUpperByteIsReadAsWindows1250ReadsIt) {
#ifdef _WIN32
    GTEST_SKIP() << "the C library's iconv converter: POSIX only";
#else
    std::vector<int> undefined;
    // An int counter can pass 0xFF and end the loop; an unsigned char would wrap to 0.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        const std::string expected = ConvertedByIconv(static_cast<unsigned char>(byte));
        if (expected.empty()) {
            undefined.push_back(byte);
        }
        // A byte of 0x80 or more standing alone is never UTF-8.
        EXPECT_EQ(DecodedText(std::string(1, static_cast<char>(byte))),
                  expected.empty() ? ReplacementCharacter : expected);
    }
    // Pins the converter's own gaps, so one that rejected more bytes could not quietly turn their
    // expected values into U+FFFD.
    EXPECT_EQ(undefined, (std::vector<int>{0x81, 0x83, 0x88, 0x90, 0x98}));
#endif
}

TEST(TextEncoding, ValidUtf8StaysAnyOtherValueIsWindows1250) {
    struct TCase {
        const char* Name;
        std::string_view Input;
        std::string_view Expected;
    };
    // Literals are split after some escapes because a hex escape takes in every hex digit that
    // follows: "\x01b" would be one character. In "above U+10FFFF", F4 reads as ô, 90 has no
    // character and gives U+FFFD, and each 80 gives €.
    const TCase cases[] = {
        {"ascii", "Q1AA Jan Kowalski", "Q1AA Jan Kowalski"},
        {"empty", "", ""},
        {"utf-8 polish", "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87",
         "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87"},
        {"utf-8 four bytes", "Q1AA \xF0\x9F\x93\xBB", "Q1AA \xF0\x9F\x93\xBB"},
        {"windows-1250 polish", "Ma\xB3gorzata \x8Cl\xB9ska",
         "Ma\xC5\x82gorzata \xC5\x9Al\xC4\x85ska"},
        // One byte that is not UTF-8 makes the whole value Windows-1250, its UTF-8 looking pairs
        // too.
        {"utf-8 pair beside a stray byte", "\xC5\xBB\xB3", "\xC4\xB9\xC2\xBB\xC5\x82"},
        {"sequence cut short", "\xC5", "\xC4\xB9"},
        {"overlong slash", "\xC0\xAF", "\xC5\x94\xC5\xBB"},
        {"overlong three bytes, U+0000", "\xE0\x80\x80", "\xC5\x95\xE2\x82\xAC\xE2\x82\xAC"},
        {"overlong three bytes, U+07FF", "\xE0\x9F\xBF", "\xC5\x95\xC5\xBA\xC5\xBC"},
        {"U+0800, the first of three bytes", "\xE0\xA0\x80", "\xE0\xA0\x80"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xEF\xBF\xBD\xE2\x82\xAC\xE2\x82\xAC"},
        {"controls but tab",
         "a\x01"
         "b\tc\x1F"
         "d\x7F",
         "a\xEF\xBF\xBD"
         "b\tc\xEF\xBF\xBD"
         "d\xEF\xBF\xBD"},
        {"nul", std::string_view("a\0b", 3),
         "a\xEF\xBF\xBD"
         "b"},
        {"utf-8 C1 control", "x\xC2\x85", "x\xEF\xBF\xBD"},
        {"utf-8 U+00A0 kept", "x\xC2\xA0", "x\xC2\xA0"},
        {"noncharacters", "\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"windows-1250 control", "\xB3\x02", "\xC5\x82\xEF\xBF\xBD"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string decoded = DecodedText(c.Input);
        EXPECT_EQ(decoded, c.Expected);
        // The UTF-8 list's values are decoded once more by the workbook.
        EXPECT_EQ(DecodedText(decoded), decoded);
    }
}

TEST(TextEncoding, CharactersAreCountedAndCutWhole) {
    // Twelve bytes but eight code points: Ł takes two bytes, the last character four, and the six
    // between them one each.
    const std::string_view name = "\xC5\x81ukasz \xF0\x9F\x93\xBB";
    EXPECT_EQ(CodePointCount(""), 0U);
    EXPECT_EQ(CodePointCount("Q1AA"), 4U);
    EXPECT_EQ(CodePointCount(name), 8U);
    EXPECT_EQ(FirstCodePoints(name, 0), "");
    EXPECT_EQ(FirstCodePoints(name, 1), "\xC5\x81");
    EXPECT_EQ(FirstCodePoints(name, 7), "\xC5\x81ukasz ");
    EXPECT_EQ(FirstCodePoints(name, 8), name);
    // A count beyond the end returns the whole text.
    EXPECT_EQ(FirstCodePoints(name, 100), name);
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextEncoding.h"
#include "CodePageLogs.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <iconv.h>
#endif

#include <cerrno>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

#ifndef _WIN32
// The byte as the C library's own converter for the code page reads it; empty when it defines no
// character for the byte.
std::string ConvertedByIconv(const char* page, unsigned char byte) {
    const iconv_t converter = iconv_open("UTF-8", page);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "no converter for " << page;
        return {};
    }
    char in = static_cast<char>(byte);
    char out[8];
    char* inPointer = &in;
    char* outPointer = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    const int reason = errno;
    iconv_close(converter);
    if (converted == static_cast<std::size_t>(-1)) {
        EXPECT_EQ(reason, EILSEQ) << static_cast<int>(byte);
        return {};
    }
    return std::string(out, outPointer);
}
#endif

// Feeds the bytes to the decoder as a log's reads would: the first three bytes together, then
// chunks of the size; returns the text handed on.
std::string Fed(TLogDecoder& decoder, std::string_view bytes, std::size_t chunk) {
    std::string text(decoder.Feed(bytes.substr(0, 3)));
    for (std::size_t i = 3; i < bytes.size(); i += chunk) {
        text += decoder.Feed(bytes.substr(i, chunk));
    }
    return text;
}

TCodePage CodePageOf(std::string_view bytes, std::size_t chunk) {
    TLogDecoder decoder;
    Fed(decoder, bytes, chunk);
    return decoder.CodePage();
}

std::string TextOf(std::string_view bytes, std::size_t chunk) {
    TLogDecoder decoder;
    return Fed(decoder, bytes, chunk);
}

} // namespace

// Every byte of every single-byte code page reads as that code page's converter reads it, and is
// one character one column wide: a value's display width there is its length in bytes.
TEST(TextEncoding, EveryUpperByteIsReadAsItsCodePageReadsIt) {
#ifdef _WIN32
    GTEST_SKIP() << "the C library's iconv converter: POSIX only";
#else
    const TCodePage pages[] = {
        TCodePage::Windows1250, TCodePage::Windows1252, TCodePage::Iso8859_15,
        TCodePage::Windows1251, TCodePage::Koi8R,       TCodePage::Ibm866,
        TCodePage::Ibm855,      TCodePage::Iso8859_5,   TCodePage::MacCyrillic,
    };
    for (const TCodePage page : pages) {
        const std::string name(CodePageName(page));
        SCOPED_TRACE(name);
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            SCOPED_TRACE(byte);
            std::string expected = ConvertedByIconv(name.c_str(), static_cast<unsigned char>(byte));
            // C1 controls are shown as U+FFFD, as every control is.
            if (expected.empty() || (expected.size() == 2 && expected[0] == '\xC2' &&
                                     static_cast<unsigned char>(expected[1]) < 0xA0)) {
                expected = ReplacementCharacter;
            }
            const std::string decoded = DecodedText(std::string(1, static_cast<char>(byte)), page);
            EXPECT_EQ(decoded, expected);
            EXPECT_EQ(DisplayWidth(decoded), 1U);
        }
    }
#endif
}

TEST(TextEncoding, ValidUtf8StaysAnyOtherValueIsWindows1250) {
    struct TCase {
        const char* Name;
        std::string_view Input;
        std::string_view Expected;
    };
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
        {"controls, a tab as a space",
         "a\x01"
         "b\tc\x1F"
         "d\x7F",
         "a\xEF\xBF\xBD"
         "b c\xEF\xBF\xBD"
         "d\xEF\xBF\xBD"},
        {"bidirectional controls",
         "\xE2\x80\xAA\xE2\x80\xAEQ1AA\xE2\x81\xA6\xE2\x81\xA9\xE2\x80\xAD\xE2\x80\xAF",
         "\xEF\xBF\xBD\xEF\xBF\xBDQ1AA\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xE2\x80\xAF"},
        {"line and paragraph separators",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"},
        {"decomposed letters composed", "Jo\xCC\x81zef Z\xCC\x87o\xCC\x81\xC5\x82w",
         "J\xC3\xB3zef \xC5\xBB\xC3\xB3\xC5\x82w"},
        {"a mark with nothing to join", "\xCC\x81x", "\xCC\x81x"},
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
    const std::string_view name = "\xC5\x81ukasz \xF0\x9F\x93\xBB";
    EXPECT_EQ(CodePointCount(""), 0U);
    EXPECT_EQ(CodePointCount("Q1AA"), 4U);
    EXPECT_EQ(CodePointCount(name), 8U);
    EXPECT_EQ(FirstCodePoints(name, 0), "");
    EXPECT_EQ(FirstCodePoints(name, 1), "\xC5\x81");
    EXPECT_EQ(FirstCodePoints(name, 7), "\xC5\x81ukasz ");
    EXPECT_EQ(FirstCodePoints(name, 8), name);
    EXPECT_EQ(FirstCodePoints(name, 100), name);
}

// The code page is the whole log's: each log is fed whole, in small chunks and byte by byte, so
// that a UTF-8 sequence split between two reads is still read as one. (What uchardet answers
// depends on where the reads split a log, so the logs it decides are fed whole.)
TEST(LogDecoder, DecidesOneCodePageForTheWholeLog) {
    struct TCase {
        const char* Name;
        std::string Bytes;
        TCodePage Expected;
    };
    const TCase cases[] = {
        {"ascii", LogOfLines({"CALLSIGN: Q1AA", "NAME: Jan Nowak"}), TCodePage::Utf8},
        {"empty", "", TCodePage::Utf8},
        {"polish utf-8",
         LogOfLines({"NAME: Grzegorz Brz\xC4\x99"
                     "czyszczykiewicz",
                     "ADDRESS: 00-950 \xC5\x81\xC3\xB3"
                     "d\xC5\xBA"}),
         TCodePage::Utf8},
        {"polish windows-1250", PolishLog, TCodePage::Windows1250},
        {"bulgarian windows-1251", BulgarianLog, TCodePage::Windows1251},
        {"russian koi8-r", RussianLog, TCodePage::Koi8R},
        {"french", FrenchLog, TCodePage::Windows1252},
        // A name whose Windows-1250 bytes happen to be UTF-8, beside one whose are not.
        {"valid-looking windows-1250",
         LogOfLines({"NAME: JAN J\xD3\x8FWIAK", "ADDRESS: KRAK\xD3W"}), TCodePage::Windows1250},
        // The same capitals with no other Polish letter in the log: still Windows-1250.
        {"windows-1250 capitals that are utf-8 alone",
         LogOfLines(
             {"NAME: JAN J\xD3\x8FWIAK", "ADDRESS: UL. P\xD3\xA3NOCNA 5", "ADDRESS: WARSZAWA"}),
         TCodePage::Windows1250},
        {"utf-8 and windows-1250 lines",
         LogOfLines({"NAME: \xC5\x81ukasz", "ADDRESS: \xA3\xF3"
                                            "d\x9F"}),
         TCodePage::Windows1250},
        // uchardet reads these two lines as Windows-1252.
        {"windows-1250 and utf-8 lines",
         LogOfLines({"NAME: \xAF"
                     "aneta",
                     "ADDRESS: \xC5\xB9"
                     "d\xC5\xBA"
                     "b\xC5\x82o"}),
         TCodePage::Windows1250},
        {"utf-8 broken after a polish letter",
         LogOfLines({"NAME: \xC5\x81ukasz", "ADDRESS: \xF3\x9C\xB3x"}), TCodePage::Windows1250},
        // Windows-1250's "ćś" begins a three-byte sequence, its "ś" alone continues one.
        {"utf-8 cut short at the end", "NAME: \xE6\x9C", TCodePage::Windows1250},
        {"a stray continuation byte", "NAME: \x9C", TCodePage::Windows1250},
        {"utf-8 byte-order mark", "\xEF\xBB\xBFNAME: \xC5\x81ukasz", TCodePage::Utf8},
        {"utf-16", "\xFF\xFEN\0:\0 \0\x1A\x04", TCodePage::Utf8},
        // Bytes after a Ctrl-Z are not the log's.
        {"after ctrl-z", "NAME: \xC5\x81ukasz\x1A\xFF", TCodePage::Utf8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool detected = c.Expected != TCodePage::Utf8 && c.Expected != TCodePage::Windows1250;
        for (const std::size_t chunk : {c.Bytes.size() + 1, std::size_t{7}, std::size_t{1}}) {
            SCOPED_TRACE(chunk);
            EXPECT_EQ(CodePageName(CodePageOf(c.Bytes, chunk)), CodePageName(c.Expected));
            if (detected) {
                break;
            }
        }
    }
}

// Each fixture's name, decoded in the code page decided for its log.
TEST(LogDecoder, EachFixturesNameReadsRight) {
    struct TCase {
        const std::string& Log;
        std::string_view Name;
    };
    const TCase cases[] = {
        {PolishLog, "Grzegorz Brz\xC4\x99"
                    "czyszczykiewicz"},
        {BulgarianLog, "\xD0\x9A\xD0\xB0\xD0\xBB\xD0\xB8\xD0\xBD \xD0\x94\xD0\xB8\xD0\xBC\xD0\xB8"
                       "\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2"},
        {RussianLog, "\xD0\xA1\xD0\xB5\xD1\x80\xD0\xB3\xD0\xB5\xD0\xB9 \xD0\x98\xD0\xB2\xD0\xB0"
                     "\xD0\xBD\xD0\xBE\xD0\xB2"},
        {FrenchLog, "H\xC3\xA9l\xC3\xA8ne Lef\xC3\xA8vre"},
    };
    for (const TCase& c : cases) {
        const std::size_t start = c.Log.find("NAME: ") + 6;
        const std::string_view name =
            std::string_view(c.Log).substr(start, c.Log.find('\r', start) - start);
        EXPECT_EQ(DecodedText(name, CodePageOf(c.Log, c.Log.size())), c.Name);
    }
}

// Windows-1251 names that uchardet takes for MAC-CYRILLIC, or gives no answer for: the words
// read as Cyrillic in Windows-1251 decide.
TEST(LogDecoder, Windows1251NamesTheDetectorMissesReadRight) {
    struct TCase {
        std::string_view Name;
        std::string_view Expected;
    };
    const TCase cases[] = {
        {"\xC2\xFF\xF7\xE5\xF1\xEB\xE0\xE2 \xC6\xF3\xEA", "Вячеслав Жук"},
        {"\xDF\xF0\xEE\xF1\xEB\xE0\xE2 \xCE\xEB\xE5\xE9\xED\xE8\xEA", "Ярослав Олейник"},
        {"\xDE\xF0\xE8\xE9 \xC6\xD3\xCA", "Юрий ЖУК"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        const std::string log =
            LogOfLines({"START-OF-LOG: 3.0", "CALLSIGN: Q5VZ", "NAME: " + std::string(c.Name),
                        "QSO: 3500 CW 2026-12-05 1800 Q5VZ 599 001 Q1AA 599 001"});
        EXPECT_EQ(DecodedText(c.Name, CodePageOf(log, log.size())), c.Expected);
    }
}

// Logs that uchardet decides keep their code pages beside the rule of Cyrillic words: Polish ones,
// and a Russian one whose words of one case read as Cyrillic in Windows-1251 as well.
TEST(LogDecoder, DetectedLogsKeepTheirCodePagesBesideTheWordsRule) {
    struct TCase {
        const char* Name;
        std::string Bytes;
        TCodePage Expected;
    };
    const TCase cases[] = {
        {"polish iso-8859-2",
         LogOfLines({"NAME: Grzegorz Brz\xEA"
                     "czyszczykiewicz",
                     "ADDRESS: ul. \xAF\xF3\xB3kiewskiego 5",
                     "ADDRESS: 00-950 \xA3\xF3"
                     "d\xBC"}),
         TCodePage::Windows1250},
        {"polish windows-1250 with a dash",
         LogOfLines({"NAME: Jan Nowak \x96 \xA3\xF3"
                     "d\x9F",
                     "ADDRESS: ul. \xAF\xF3\xB3kiewskiego 5"}),
         TCodePage::Windows1250},
        {"russian koi8-r with a soapbox in small letters",
         RussianLog + LogOfLines({"SOAPBOX: \xD3\xD0\xC1\xD3\xC9\xC2\xCF \xD7\xD3\xC5\xCD "
                                  "\xDA\xC1 \xC8\xCF\xD2\xCF\xDB\xC9\xCA \xCB\xCF\xCE\xD4"
                                  "\xC5\xD3\xD4 \xC9 \xC4\xCF \xD7\xD3\xD4\xD2\xC5\xDE\xC9"}),
         TCodePage::Koi8R},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CodePageName(CodePageOf(c.Bytes, c.Bytes.size())), CodePageName(c.Expected));
    }
}

// A UTF-8 byte-order mark is skipped at the very start only; a UTF-16 log of either byte order is
// handed on as UTF-8, however its reads split its units and surrogate pairs.
TEST(LogDecoder, ByteOrderMarksAreReadAndSkipped) {
    struct TCase {
        const char* Name;
        std::string Bytes;
        std::string Text;
    };
    const TCase cases[] = {
        {"utf-8 mark", "\xEF\xBB\xBFSTART-OF-LOG: 3.0\r\n", "START-OF-LOG: 3.0\r\n"},
        {"utf-8 mark later", "A\xEF\xBB\xBF", "A\xEF\xBB\xBF"},
        {"utf-16 little endian",
         std::string("\xFF\xFEQ\0"
                     "1\0\x42\x01\r\0\n\0",
                     12),
         "Q1\xC5\x82\r\n"},
        {"utf-16 big endian",
         std::string("\xFE\xFF\0Q\0"
                     "1\x04\x1A\0\r",
                     10),
         "Q1\xD0\x9A\r"},
        {"surrogate pair", std::string("\xFF\xFE\x3D\xD8\xFB\xDC", 6), "\xF0\x9F\x93\xBB"},
        {"lone surrogates", std::string("\xFF\xFE\x3D\xD8Q\0\xFB\xDC", 8),
         "\xEF\xBF\xBDQ\xEF\xBF\xBD"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const std::size_t chunk : {c.Bytes.size(), std::size_t{2}, std::size_t{1}}) {
            SCOPED_TRACE(chunk);
            EXPECT_EQ(TextOf(c.Bytes, chunk), c.Text);
        }
    }
}

TEST(TextEncoding, DisplayWidthCountsColumnsOnTheScreen) {
    EXPECT_EQ(DisplayWidth(""), 0U);
    EXPECT_EQ(DisplayWidth("Q1AA"), 4U);
    EXPECT_EQ(DisplayWidth("\xC5\x81\xC3\xB3"
                           "d\xC5\xBA"),
              4U);                                           // Łódź
    EXPECT_EQ(DisplayWidth("o\xCC\x81"), 1U);                // o and a combining acute
    EXPECT_EQ(DisplayWidth("\xE5\xB1\xB1\xE7\x94\xB0"), 4U); // two wide ideographs
    EXPECT_EQ(DisplayWidth("Q1AA \xF0\x9F\x93\xBB"), 7U);    // an emoji, two wide
    EXPECT_EQ(DisplayWidth("\xEF\xBF\xBD"), 1U);
}

TEST(TextEncoding, Utf8TextInWindows1250HasAQuestionMarkForWhatItLacks) {
    EXPECT_EQ(Windows1250Text("Q1AA \xC5\x81\xC3\xB3"
                              "d\xC5\xBA"),
              "Q1AA \xA3\xF3"
              "d\x9F");
    EXPECT_EQ(Windows1250Text("Jo\xCC\x81zef"), "J\xF3zef");
    EXPECT_EQ(Windows1250Text("\xD0\x9A\xD0\xB0 \xE2\x82\xAC"), "?? \x80");
    EXPECT_EQ(Windows1250Text("a\tb"), "a\tb");
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextEncoding.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// The upper half of Windows-1250, byte 0x80 first; 0 where the code page defines no character.
constexpr std::array<char16_t, 128> Windows1250 = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 0x88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // 0xF8
};

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point of the well-formed UTF-8 sequence that starts the text, and its length; length
// 0 when the text starts with none (a stray or missing continuation byte, an overlong form, a
// surrogate, a code point above U+10FFFF).
struct TSequence {
    char32_t CodePoint = 0;
    std::size_t Length = 0;
};

// The lead byte of each longer sequence: its bits under the mask, how many bytes the sequence
// has, and the smallest code point it may carry (a smaller one is an overlong form).
struct TLeadByte {
    unsigned char Mask;
    unsigned char Pattern;
    std::size_t Length;
    char32_t Smallest;
};
constexpr TLeadByte Leads[] = {
    {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

TSequence SequenceAt(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    const auto form = std::find_if(std::begin(Leads), std::end(Leads), [&](const TLeadByte& l) {
        return (lead & l.Mask) == l.Pattern;
    });
    if (form == std::end(Leads)) {
        return {};
    }
    const std::size_t length = form->Length;
    char32_t codePoint = lead & static_cast<unsigned char>(~form->Mask);
    if (text.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return {};
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3FU);
    }
    if (codePoint < form->Smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return {};
    }
    return {codePoint, length};
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = SequenceAt(text).Length;
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

// One control character or noncharacter makes a workbook's reader refuse the whole file.
bool IsForbidden(char32_t c) {
    return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF;
}

void AppendUtf8(std::string& text, char32_t c) {
    if (IsForbidden(c)) {
        c = Replacement;
    }
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t Windows1250Character(unsigned char byte) {
    if (byte < 0x80) {
        return byte;
    }
    const char16_t c = Windows1250[byte - 0x80];
    return c == 0 ? Replacement : c;
}

} // namespace

std::string DecodedText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    if (IsValidUtf8(bytes)) {
        while (!bytes.empty()) {
            const TSequence sequence = SequenceAt(bytes);
            AppendUtf8(text, sequence.CodePoint);
            bytes.remove_prefix(sequence.Length);
        }
        return text;
    }
    for (const char byte : bytes) {
        AppendUtf8(text, Windows1250Character(static_cast<unsigned char>(byte)));
    }
    return text;
}

std::size_t CodePointCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return !IsContinuation(static_cast<unsigned char>(byte));
    }));
}

std::string_view FirstCodePoints(std::string_view utf8, std::size_t count) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(utf8[i])) && count-- == 0) {
            return utf8.substr(0, i);
        }
    }
    return utf8;
}

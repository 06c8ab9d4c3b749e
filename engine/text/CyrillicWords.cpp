// SPDX-License-Identifier: GPL-3.0-or-later

#include "CyrillicWords.h"

#include "TextEncodingTables.h"

namespace {

bool IsAsciiLetterOrDigit(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z');
}

// The character a byte is in the code page; an ASCII byte is none of the upper half's.
char32_t Character(const TUpperHalf& half, unsigned char byte) {
    return byte < 0x80 ? byte : half[byte - 0x80];
}

// A space, a no-break space or a mark of punctuation, as Windows-1251 reads the byte.
bool EndsAWord(unsigned char byte) {
    if (byte < 0x80) {
        return !IsAsciiLetterOrDigit(byte);
    }
    const char32_t c = Character(Windows1251, byte);
    return c == 0x00A0 || c == 0x00AB || c == 0x00BB || (c >= 0x2000 && c <= 0x206F);
}

// The Cyrillic letters of both code pages: those of Russian and its neighbours' alphabets, and
// Ukrainian's Ґ.
bool IsCapital(char32_t c) {
    return (c >= 0x0400 && c <= 0x042F) || c == 0x0490;
}

bool IsSmall(char32_t c) {
    return (c >= 0x0430 && c <= 0x045F) || c == 0x0491;
}

} // namespace

TCyrillicWords::TCasing TCyrillicWords::Next(TCasing casing, char32_t c) {
    const bool capital = IsCapital(c);
    if (!capital && !IsSmall(c)) {
        return TCasing::Broken;
    }
    switch (casing) {
    case TCasing::Start:
        return capital ? TCasing::Capital : TCasing::Small;
    case TCasing::Capital:
        return capital ? TCasing::Capitals : TCasing::Small;
    case TCasing::Capitals:
        return capital ? TCasing::Capitals : TCasing::Broken;
    case TCasing::Small:
        return capital ? TCasing::Broken : TCasing::Small;
    case TCasing::Broken:
        break;
    }
    return TCasing::Broken;
}

void TCyrillicWords::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (EndsAWord(byte)) {
            EndWord();
            continue;
        }
        InWord = true;
        AboveAscii = AboveAscii || byte >= 0x80;
        Windows1251Casing = Next(Windows1251Casing, Character(Windows1251, byte));
        Koi8RCasing = Next(Koi8RCasing, Character(Koi8R, byte));
    }
}

void TCyrillicWords::EndWord() {
    if (InWord && AboveAscii) {
        ++Words;
        Windows1251Words += Windows1251Casing != TCasing::Broken ? 1 : 0;
        Koi8RWords += Koi8RCasing != TCasing::Broken ? 1 : 0;
    }
    InWord = false;
    AboveAscii = false;
    Windows1251Casing = TCasing::Start;
    Koi8RCasing = TCasing::Start;
}

bool TCyrillicWords::IsWindows1251(bool againstKoi8R) {
    EndWord();
    return Words != 0 && 2 * Windows1251Words >= Words &&
           (!againstKoi8R || Windows1251Words > Koi8RWords);
}

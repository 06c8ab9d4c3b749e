// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What a log's words say of Windows-1251, which uchardet often misses on the few words of a
// header (a name read as MAC-CYRILLIC, or no answer at all). The words are the runs of bytes
// between spaces, no-break spaces and punctuation (as Windows-1251 reads them); only those that
// hold a byte above ASCII count. A word reads as Cyrillic when each of its bytes is a Cyrillic
// letter and it is cased as words are: Xxxx, XXXX or xxxx.
class TCyrillicWords {
public:
    // Takes the log's bytes in order; a word may go on from one call to the next.
    void Feed(std::string_view bytes);
    // Whether at least half of the log's words read as Cyrillic in Windows-1251. KOI8-R has the
    // same letters on the same bytes in the other case, so a word of one case reads as Cyrillic
    // in both: against it, more words must read so in Windows-1251 than in KOI8-R.
    bool IsWindows1251(bool againstKoi8R);

private:
    // How a word's letters are cased so far: none yet, one capital, capitals alone, small letters
    // after at most one capital, or no word's casing (or a byte that is no Cyrillic letter).
    enum class TCasing : std::uint8_t { Start, Capital, Capitals, Small, Broken };

    static TCasing Next(TCasing casing, char32_t c);
    void EndWord();

    std::size_t Words = 0;
    std::size_t Windows1251Words = 0;
    std::size_t Koi8RWords = 0;
    bool InWord = false;
    bool AboveAscii = false;
    TCasing Windows1251Casing = TCasing::Start;
    TCasing Koi8RCasing = TCasing::Start;
};

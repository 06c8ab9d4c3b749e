// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextEncoding.h"

#include "CyrillicWords.h"
#include "TextEncodingTables.h"

#include <uchardet.h>
#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point of the well-formed UTF-8 sequence that starts the text, and its length; length
// 0 when the text starts with none (a stray or missing continuation byte, an overlong form, a
// surrogate, a code point above U+10FFFF). Complete is false when the text ends before a sequence
// that is well-formed so far does.
struct TSequence {
    char32_t CodePoint = 0;
    std::size_t Length = 0;
    bool Complete = true;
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
    for (std::size_t i = 1; i < length; ++i) {
        if (i == text.size()) {
            // A cut sequence whose bytes so far could still make a character: the overlong
            // forms and surrogates that its second byte already rules out are not told apart.
            return {0, 0, false};
        }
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

// One control character or noncharacter makes a workbook's reader refuse the whole file; a
// bidirectional control or a line separator reorders or breaks the row it stands in.
bool IsForbidden(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029 || c == 0xFFFE || c == 0xFFFF;
}

void AppendUtf8(std::string& text, char32_t c) {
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

// The character a value may show in place of the code point.
char32_t Shown(char32_t c) {
    if (c == '\t') {
        return ' ';
    }
    return IsForbidden(c) ? Replacement : c;
}

// Each code page, in the order of TCodePage: its name and, for a single-byte one, its upper half.
struct TCodePageForm {
    TCodePage Page;
    std::string_view Name;
    const TUpperHalf* UpperHalf;
};
constexpr TCodePageForm CodePages[] = {
    {TCodePage::Utf8, "UTF-8", nullptr},
    {TCodePage::Windows1250, "WINDOWS-1250", &Windows1250},
    {TCodePage::Windows1252, "WINDOWS-1252", &Windows1252},
    {TCodePage::Iso8859_15, "ISO-8859-15", &Iso8859_15},
    {TCodePage::Windows1251, "WINDOWS-1251", &Windows1251},
    {TCodePage::Koi8R, "KOI8-R", &Koi8R},
    {TCodePage::Ibm866, "IBM866", &Ibm866},
    {TCodePage::Ibm855, "IBM855", &Ibm855},
    {TCodePage::Iso8859_5, "ISO-8859-5", &Iso8859_5},
    {TCodePage::MacCyrillic, "MAC-CYRILLIC", &MacCyrillic},
};

const TCodePageForm& FormOf(TCodePage page) {
    return CodePages[static_cast<std::size_t>(page)];
}

char32_t SingleByteCharacter(const TUpperHalf& half, unsigned char byte) {
    if (byte < 0x80) {
        return byte;
    }
    const char16_t c = half[byte - 0x80];
    return c == 0 ? Replacement : c;
}

// Below the first combining mark no character composes with another: such text is in NFC as it
// is, and utf8proc need not be asked.
bool MayCompose(std::string_view utf8) {
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Lead bytes 0xC0-0xCB carry U+0000-U+02FF.
        if (byte >= 0xCC && !IsContinuation(byte)) {
            return true;
        }
    }
    return false;
}

// The well-formed UTF-8 text in NFC.
std::string Composed(std::string text) {
    if (!MayCompose(text)) {
        return text;
    }
    utf8proc_uint8_t* composed = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                     static_cast<utf8proc_ssize_t>(text.size()), &composed,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (length >= 0) {
        text.assign(reinterpret_cast<const char*>(composed), static_cast<std::size_t>(length));
    }
    std::free(composed);
    return text;
}

template <class OnCodePoint> void ForEachCodePoint(std::string_view utf8, OnCodePoint&& on) {
    while (!utf8.empty()) {
        const TSequence sequence = SequenceAt(utf8);
        on(sequence.Length == 0 ? Replacement : sequence.CodePoint);
        utf8.remove_prefix(std::max<std::size_t>(sequence.Length, 1));
    }
}

constexpr std::string_view LineEnds = "\r\n";

bool IsAboveAscii(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

// Windows-1250's bytes of the Polish letters, lower case and capitals.
constexpr std::string_view PolishLetters =
    "\xB9\xA5\xE6\xC6\xEA\xCA\xB3\xA3\xF1\xD1\xF3\xD3\x9C\x8C"
    "\x9F\x8F\xBF\xAF";

// Whether the byte is one of PolishLetters, looked up in a table: every byte above ASCII of a
// Polish log is asked.
bool IsPolishLetter(char c) {
    static constexpr auto Letters = [] {
        std::array<bool, 256> letters{};
        for (const char letter : PolishLetters) {
            letters[static_cast<unsigned char>(letter)] = true;
        }
        return letters;
    }();
    return Letters[static_cast<unsigned char>(c)];
}

struct TDetectorAnswer {
    std::string_view Name;
    TCodePage Page;
};
constexpr TDetectorAnswer DetectorAnswers[] = {
    {"WINDOWS-1251", TCodePage::Windows1251},
    {"KOI8-R", TCodePage::Koi8R},
    {"IBM866", TCodePage::Ibm866},
    {"IBM855", TCodePage::Ibm855},
    {"ISO-8859-5", TCodePage::Iso8859_5},
    {"MAC-CYRILLIC", TCodePage::MacCyrillic},
    {"ISO-8859-1", TCodePage::Windows1252},
    {"WINDOWS-1252", TCodePage::Windows1252},
    {"ISO-8859-15", TCodePage::Iso8859_15},
};

} // namespace

std::string_view CodePageName(TCodePage page) {
    return FormOf(page).Name;
}

// uchardet, made for a log that holds a byte above ASCII, and the words of what it is fed.
struct TLogDecoder::TDetector {
    TDetector() : Handle(uchardet_new()) {}
    ~TDetector() { uchardet_delete(Handle); }
    TDetector(const TDetector&) = delete;
    TDetector& operator=(const TDetector&) = delete;

    void Feed(std::string_view lines) {
        uchardet_handle_data(Handle, lines.data(), lines.size());
        Words.Feed(lines);
    }

    uchardet_t Handle;
    TCyrillicWords Words;
};

TLogDecoder::TLogDecoder() = default;
TLogDecoder::~TLogDecoder() = default;

std::string_view TLogDecoder::Feed(std::string_view chunk) {
    if (Form == TForm::Unknown && !chunk.empty()) {
        Form = TForm::Bytes;
        if (chunk.starts_with("\xEF\xBB\xBF")) {
            chunk.remove_prefix(3);
        } else if (chunk.starts_with("\xFF\xFE")) {
            Form = TForm::Utf16Le;
            chunk.remove_prefix(2);
        } else if (chunk.starts_with("\xFE\xFF")) {
            Form = TForm::Utf16Be;
            chunk.remove_prefix(2);
        }
    }
    if (Utf16()) {
        return Decoded(chunk);
    }
    // Nothing after a Ctrl-Z is read as the log's.
    if (!Ended) {
        const std::size_t end = chunk.find('\x1A');
        Ended = end != std::string_view::npos;
        Inspect(chunk.substr(0, end));
    }
    return chunk;
}

std::string_view TLogDecoder::Decoded(std::string_view chunk) {
    Text.clear();
    for (const char c : chunk) {
        const auto byte = static_cast<unsigned char>(c);
        if (PendingByte < 0) {
            PendingByte = byte;
            continue;
        }
        const auto unit = static_cast<char16_t>(Form == TForm::Utf16Le ? (byte << 8) | PendingByte
                                                                       : (PendingByte << 8) | byte);
        PendingByte = -1;
        if (PendingSurrogate != 0) {
            const char16_t high = PendingSurrogate;
            PendingSurrogate = 0;
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                AppendUtf8(Text, 0x10000 + ((char32_t{high} - 0xD800) << 10) + (unit - 0xDC00));
                continue;
            }
            AppendUtf8(Text, Replacement);
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            PendingSurrogate = unit;
        } else {
            AppendUtf8(Text, unit >= 0xDC00 && unit <= 0xDFFF ? Replacement : unit);
        }
    }
    return Text;
}

void TLogDecoder::Inspect(std::string_view bytes) {
    if (IsAscii(bytes) && Unfinished.empty()) {
        return;
    }
    Validate(bytes);
    if (!Detector && Utf8OrPolish && Held.size() == HeldLimit) {
        return;
    }
    // uchardet is fed the lines that hold a byte above ASCII, each whole as far as this chunk
    // holds it: a line of ASCII alone (a QSO line) says nothing of the code page, and feeding it
    // the gigabyte of such lines a log may hold would cost the run seconds.
    for (auto byte = std::ranges::find_if(bytes, IsAboveAscii); byte != bytes.end();
         byte = std::find_if(byte, bytes.end(), IsAboveAscii)) {
        const auto start = std::find_first_of(std::make_reverse_iterator(byte), bytes.rend(),
                                              LineEnds.begin(), LineEnds.end())
                               .base();
        byte = std::find_first_of(byte, bytes.end(), LineEnds.begin(), LineEnds.end());
        if (byte != bytes.end()) {
            ++byte;
        }
        Detect(std::string_view(&*start, static_cast<std::size_t>(byte - start)));
    }
}

void TLogDecoder::Validate(std::string_view bytes) {
    // Called for bytes above ASCII, or to finish a sequence that some began.
    AboveAscii = true;
    PolishOnly = PolishOnly && std::ranges::all_of(bytes, [](char c) {
                     return !IsAboveAscii(c) || IsPolishLetter(c);
                 });
    // The start of a sequence the last chunk ended in is finished with this chunk's first bytes,
    // or found broken: then its bytes are read alone, and the byte that broke it starts afresh.
    while (Utf8OrPolish && !Unfinished.empty() && !bytes.empty()) {
        Unfinished += bytes.front();
        const TSequence sequence = SequenceAt(Unfinished);
        if (!sequence.Complete) {
            bytes.remove_prefix(1);
        } else if (sequence.Length != 0) {
            bytes.remove_prefix(1);
            Unfinished.clear();
        } else {
            Unfinished.pop_back();
            ReadAlone(Unfinished);
            Unfinished.clear();
        }
    }
    while (Utf8OrPolish) {
        bytes.remove_prefix(
            static_cast<std::size_t>(std::ranges::find_if(bytes, IsAboveAscii) - bytes.begin()));
        if (bytes.empty()) {
            return;
        }
        const TSequence sequence = SequenceAt(bytes);
        if (!sequence.Complete) {
            Unfinished = bytes;
            return;
        }
        if (sequence.Length == 0) {
            ReadAlone(bytes.substr(0, 1));
        }
        bytes.remove_prefix(std::max<std::size_t>(sequence.Length, 1));
    }
}

// Bytes above ASCII that are no part of a well-formed UTF-8 sequence.
void TLogDecoder::ReadAlone(std::string_view bytes) {
    ValidUtf8 = false;
    Utf8OrPolish = Utf8OrPolish && std::ranges::all_of(bytes, IsPolishLetter);
}

void TLogDecoder::Detect(std::string_view lines) {
    // Held back while the log may still be UTF-8 or Polish, when uchardet is never asked: most
    // logs then cost no detector at all. What is held is fed first, in the order it came. Beyond
    // the limit no more is held: the detector, slow beside the rest of the reading, is not run
    // over a long log it will never be asked about, and what it is fed suffices for its answer.
    if (!Detector && Utf8OrPolish) {
        Held.append(lines.substr(0, HeldLimit - Held.size()));
        return;
    }
    StartDetector();
    Detector->Feed(lines);
}

void TLogDecoder::StartDetector() {
    if (Detector) {
        return;
    }
    Detector = std::make_unique<TDetector>();
    Detector->Feed(Held);
    Held.clear();
    Held.shrink_to_fit();
}

TCodePage TLogDecoder::CodePage() {
    if (Utf16()) {
        return TCodePage::Utf8;
    }
    // A sequence the log ends in before it is whole.
    if (!Unfinished.empty()) {
        ReadAlone(Unfinished);
        Unfinished.clear();
    }
    // "ÓŹ" in Windows-1250 (0xD3 0x8F) is U+04CF in UTF-8, "ÓŁ" (0xD3 0xA3) U+04E3: no real text in
    // UTF-8 is made of such bytes alone, since each Polish letter there begins with 0xC3-0xC5.
    if (AboveAscii && PolishOnly) {
        return TCodePage::Windows1250;
    }
    if (ValidUtf8) {
        return TCodePage::Utf8;
    }
    if (Utf8OrPolish) {
        return TCodePage::Windows1250;
    }
    StartDetector();
    uchardet_data_end(Detector->Handle);
    const std::string_view answer = uchardet_get_charset(Detector->Handle);
    const auto known = std::ranges::find(DetectorAnswers, answer, &TDetectorAnswer::Name);
    const TCodePage page =
        known == std::end(DetectorAnswers) ? TCodePage::Windows1250 : known->Page;
    // uchardet misses Windows-1251 on a few words of a header; the words themselves tell it.
    if (page != TCodePage::Windows1251 && Detector->Words.IsWindows1251(page == TCodePage::Koi8R)) {
        return TCodePage::Windows1251;
    }
    return page;
}

std::string DecodedText(std::string_view bytes, TCodePage page) {
    std::string text;
    text.reserve(bytes.size());
    if (page == TCodePage::Utf8) {
        ForEachCodePoint(bytes, [&](char32_t c) { AppendUtf8(text, Shown(c)); });
    } else {
        const TUpperHalf& half = *FormOf(page).UpperHalf;
        for (const char byte : bytes) {
            AppendUtf8(text, Shown(SingleByteCharacter(half, static_cast<unsigned char>(byte))));
        }
    }
    return Composed(std::move(text));
}

std::string DecodedText(std::string_view bytes) {
    return DecodedText(bytes, IsValidUtf8(bytes) ? TCodePage::Utf8 : TCodePage::Windows1250);
}

std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    ForEachCodePoint(utf8, [&](char32_t c) {
        width += static_cast<std::size_t>(utf8proc_charwidth(static_cast<utf8proc_int32_t>(c)));
    });
    return width;
}

std::string Windows1250Text(std::string_view utf8) {
    std::string text;
    ForEachCodePoint(Composed(std::string(utf8)), [&](char32_t c) {
        if (c < 0x80) {
            text += static_cast<char>(c);
            return;
        }
        const auto found = std::ranges::find(Windows1250, c);
        text += found == Windows1250.end()
                    ? '?'
                    : static_cast<char>(0x80 + (found - Windows1250.begin()));
    });
    return text;
}

bool IsAscii(std::string_view bytes) {
    // No early exit: the compiler makes the loop wide, and a gigabyte of QSO lines is passed in
    // a fraction of the time.
    unsigned char all = 0;
    for (const char c : bytes) {
        all |= static_cast<unsigned char>(c);
    }
    return all < 0x80;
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

std::string_view FittingPrefix(std::string_view utf8, std::size_t longest, bool utf16) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t next = i + 1;
        while (next < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[next]))) {
            ++next;
        }
        // A character past the Basic Multilingual Plane (four bytes) is two UTF-16 units.
        length += utf16 ? (next - i == 4 ? 2 : 1) : next - i;
        if (length > longest) {
            return utf8.substr(0, i);
        }
        i = next;
    }
    return utf8;
}

std::string SimpleUpperCase(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    ForEachCodePoint(utf8, [&](char32_t c) {
        const auto upper =
            static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
        AppendUtf8(text, c <= 0xFFFF && upper <= 0xFFFF ? upper : c);
    });
    return text;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Log values come in whatever code page their logger used: UTF-8 from today's loggers,
// Windows-1250 from older Polish ones, Windows-1251 or KOI8-R from eastern ones. The code page is
// decided once for each log, here, and the workbook and the UTF-8 list decode its values here.

enum class TCodePage : std::uint8_t {
    Utf8,
    Windows1250,
    Windows1252,
    Iso8859_15,
    Windows1251,
    Koi8R,
    Ibm866,
    Ibm855,
    Iso8859_5,
    MacCyrillic,
};

// The code page's usual name, as uchardet and iconv spell it.
std::string_view CodePageName(TCodePage page);

// Takes a log's bytes as they are read, chunk by chunk, and hands on the text to cut into lines: a
// UTF-8 byte-order mark at the very start is skipped, and a log that starts with a UTF-16
// byte-order mark (either byte order) is handed on decoded to UTF-8. At the log's end it tells the
// code page of the whole log: one whose bytes above ASCII are all Polish letters in Windows-1250 is
// Windows-1250, even where they happen to form UTF-8; else one whose bytes are all valid UTF-8 is
// UTF-8 (a UTF-16 log always is); else one whose bytes above ASCII are each a Polish letter in
// Windows-1250 or part of a well-formed UTF-8 sequence (a Polish log, some of whose lines were
// saved as UTF-8) is Windows-1250; else uchardet, fed every line of the log that holds a byte above
// ASCII, decides among the code pages above (Windows-1250 for any answer they do not hold), and
// where it does not answer Windows-1251 the log is still Windows-1251 when at least half of those
// lines' words that hold a byte above ASCII read in it as Cyrillic words (CyrillicWords.h).
class TLogDecoder {
public:
    TLogDecoder();
    ~TLogDecoder();
    TLogDecoder(const TLogDecoder&) = delete;
    TLogDecoder& operator=(const TLogDecoder&) = delete;

    // The text of the chunk, valid until the next call. The first chunk holds the log's first
    // three bytes, or the whole log when it is shorter.
    std::string_view Feed(std::string_view chunk);
    // Whether the log was UTF-16: its text is then UTF-8, not the log's bytes.
    bool Utf16() const { return Form == TForm::Utf16Le || Form == TForm::Utf16Be; }
    // The code page of the whole log, once every chunk is fed.
    TCodePage CodePage();

private:
    enum class TForm : std::uint8_t { Unknown, Bytes, Utf16Le, Utf16Be };
    struct TDetector;

    std::string_view Decoded(std::string_view chunk);
    void Inspect(std::string_view bytes);
    void Validate(std::string_view bytes);
    void ReadAlone(std::string_view bytes);
    void Detect(std::string_view lines);
    void StartDetector();

    // How much of the lines for uchardet is held back, at most.
    static constexpr std::size_t HeldLimit = std::size_t{64} * 1024;

    TForm Form = TForm::Unknown;
    // UTF-16: the odd byte a chunk ended in, and a high surrogate waiting for its low one.
    int PendingByte = -1;
    char16_t PendingSurrogate = 0;
    std::string Text;
    // The bytes: the start of a UTF-8 sequence a chunk ended in, and what they have shown.
    std::string Unfinished;
    bool Ended = false; // a Ctrl-Z was seen
    bool ValidUtf8 = true;
    bool AboveAscii = false;
    // Every byte above ASCII is a Polish letter.
    bool PolishOnly = true;
    // Every byte above ASCII outside a well-formed UTF-8 sequence is a Polish letter.
    bool Utf8OrPolish = true;
    std::string Held;
    std::unique_ptr<TDetector> Detector;
};

// The log's value as UTF-8 that any reader takes: decoded from its log's code page (in UTF-8, a
// byte of no well-formed sequence becomes U+FFFD) and put in Unicode's composed form (NFC). A TAB
// becomes a space; the other control characters (U+0000-U+001F, U+007F-U+009F), the
// bidirectional controls (U+202A-U+202E, U+2066-U+2069), the line and paragraph separators and
// the noncharacters U+FFFE and U+FFFF become U+FFFD, so that no value can reorder or break a row.
// Text decoded once comes back unchanged when decoded as UTF-8.
std::string DecodedText(std::string_view bytes, TCodePage page);

// A name that is no log's value (a file's name): valid UTF-8 is read as UTF-8, any other as
// Windows-1250, then as DecodedText.
std::string DecodedText(std::string_view bytes);

// How many columns the decoded text takes on a screen: a combining mark none, an East Asian
// wide character two, any other one.
std::size_t DisplayWidth(std::string_view utf8);

// The UTF-8 text in Windows-1250 (composed first): a character that code page lacks becomes '?'.
std::string Windows1250Text(std::string_view utf8);

// Whether every byte is below 0x80.
bool IsAscii(std::string_view bytes);

// How many characters (code points) the UTF-8 text holds.
std::size_t CodePointCount(std::string_view utf8);

// The UTF-8 text cut after its first count characters.
std::string_view FirstCodePoints(std::string_view utf8, std::size_t count);

// The longest start of the UTF-8 text that ends on a character's boundary and is at most longest
// long: in bytes, or in UTF-16 units where utf16 (as Windows counts a file name).
std::string_view FittingPrefix(std::string_view utf8, std::size_t longest, bool utf16);

// The UTF-8 text with each character of the Basic Multilingual Plane in its simple upper case, as
// Windows compares file names; the other characters as they are.
std::string SimpleUpperCase(std::string_view utf8);

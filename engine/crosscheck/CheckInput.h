// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "EdiLines.h"
#include "LogFormat.h"
#include "TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Texts kept once each and named by their number.
class TTextIds {
public:
    std::uint32_t Id(std::string_view text) { return Id(text, HashOf(text)); }
    // The same, with the text's hash (HashOf) made already, on the thread that read the text.
    std::uint32_t Id(std::string_view text, std::size_t hash);
    const std::string& Text(std::uint32_t id) const { return Texts[id]; }
    std::size_t Hash(std::uint32_t id) const { return Hashes[id]; }
    std::size_t Count() const { return Texts.size(); }

    static std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

private:
    // A text to look up with its hash, so that the map need not hash it again.
    struct THashed {
        std::string_view Text;
        std::size_t Hash;
    };
    struct THash {
        using is_transparent = void;
        std::size_t operator()(const std::string& text) const { return HashOf(text); }
        std::size_t operator()(const THashed& key) const { return key.Hash; }
    };
    struct TEqual {
        using is_transparent = void;
        bool operator()(const std::string& a, const std::string& b) const { return a == b; }
        bool operator()(const THashed& a, const std::string& b) const { return a.Text == b; }
        bool operator()(const std::string& a, const THashed& b) const { return a == b.Text; }
    };
    std::vector<std::string> Texts;
    std::vector<std::size_t> Hashes;
    std::unordered_map<std::string, std::uint32_t, THash, TEqual> Ids;
};

inline constexpr std::uint32_t NoId = 0xFFFFFFFF;

// One log's QSO lines as the thread reading it finds them, every other line only counted: the
// "QSO:" lines of a Cabrillo log, the records of an EDI log, whose own call and band are its
// header's. Calls and modes are numbered within the log, until the log joins the check's input.
class TLogQsos {
public:
    // The log is read by the rules its name and its first line choose (TLogFormatChoice).
    explicit TLogQsos(bool ediName = false) : Format(ediName) {}

    // Takes the log's next line (counted from 1, as a text editor counts).
    void Take(std::string_view line);

    // A QSO line: its fields, calls and modes upper-cased, the exchanges as fingerprints of their
    // tokens. An unreadable line has no partner.
    struct TLine {
        std::uint32_t Number = 0;
        std::int32_t Minute = 0;
        std::uint32_t Own = NoId;
        std::uint32_t Partner = NoId;
        std::uint32_t Mode = NoId;
        std::uint32_t Band = 0; // a known band (from 1), or 0 and Frequency as written
        std::uint32_t Frequency = NoId;
        std::uint64_t Sent = 0;
        std::uint64_t Received = 0;
    };
    const std::vector<TLine>& Lines() const { return QsoLines; }
    const TTextIds& Texts() const { return LocalTexts; }
    // Whether the log is read by the EDI rules.
    bool Edi() const { return Format.Current() == TLogFormat::Edi; }
    // An EDI log's band ("PBand") as written; empty for a Cabrillo log.
    const std::string& EdiBand() const { return Header.Band; }

private:
    void TakeQsoLine(std::string_view line);
    void TakeEdiLine(std::string_view line);
    // The header's values every record shares, numbered once the header has ended.
    void NumberHeader();

    TLogFormatChoice Format;
    TEdiSections Sections;
    // An EDI log's header values the check takes, the last of each key, as written.
    struct THeader {
        std::string Call;
        std::string Band;
        std::string Exchange;
        std::string Locator;
        bool Numbered = false;
        std::uint32_t Own = NoId;
        std::uint32_t KnownBand = 0;
        std::uint32_t Frequency = NoId;
    };
    THeader Header;
    std::uint32_t LineCount = 0;
    std::vector<TLine> QsoLines;
    TTextIds LocalTexts;
    std::vector<std::string_view> Tokens; // reused from line to line
    std::string Upper;                    // likewise
};

// A QSO line as the check keeps it: 40 bytes, so that two million fit in a modest memory.
struct TQso {
    std::uint32_t Log = 0;  // index of the log in the input
    std::uint32_t Line = 0; // line number in the log, from 1
    std::int32_t Minute = 0;
    std::uint32_t Own = NoId;     // call id
    std::uint32_t Partner = NoId; // call id; NoId for a line that cannot be read
    std::uint16_t Band = 0;       // band id
    std::uint16_t Mode = 0;       // mode id
    std::uint64_t Sent = 0;
    std::uint64_t Received = 0;

    bool Readable() const { return Partner != NoId; }
};

// The band id of a log that is its station's log for every band: a Cabrillo log's.
inline constexpr std::uint16_t EveryBand = 0;

// One log taking part in the check.
struct TCheckLog {
    std::string File;                     // its name as the folder lists it
    std::string CallSign;                 // its "CALLSIGN:" value (an EDI log's "PCall"), as read
    std::string BandText;                 // an EDI log's "PBand", as read; empty for Cabrillo
    std::uint16_t Band = EveryBand;       // the band id of an EDI log's band
    TCodePage CodePage = TCodePage::Utf8; // how its bytes are decoded (UTF-8 for a UTF-16 log)
    std::uint32_t Station = NoId; // call id of its base call: the header's, else the first QSO's
    std::uint32_t First = 0;      // its QSO lines are Qsos[First, First + Count)
    std::uint32_t Count = 0;
};

// Every log's QSO lines, gathered while the logs are read: the logs in the folder's listing order,
// their QSO lines in line order, each call, mode and band kept once.
class TCheckInput {
public:
    // Adds the next log of the listing, read in that code page.
    void AddLog(std::string file, std::string_view callSign, const TLogQsos& qsos,
                TCodePage codePage = TCodePage::Utf8);

    const std::vector<TCheckLog>& Logs() const { return CheckLogs; }
    const std::vector<TQso>& Qsos() const { return QsoLines; }
    const std::string& Call(std::uint32_t id) const { return Calls.Text(id); }
    std::size_t CallCount() const { return Calls.Count(); }
    // The call id of the call's base call.
    std::uint32_t BaseOf(std::uint32_t call) const { return Bases[call]; }
    const std::string& Mode(std::uint16_t id) const { return Modes.Text(id); }
    std::size_t ModeCount() const { return Modes.Count(); }
    // The band's name: a known band's, or the frequency field as written.
    std::string_view BandName(std::uint16_t id) const;
    // Whether the band is one of the known bands.
    bool IsKnownBand(std::uint16_t id) const;

private:
    std::uint32_t CallId(std::string_view call, std::size_t hash);

    std::vector<TCheckLog> CheckLogs;
    std::vector<TQso> QsoLines;
    TTextIds Calls;
    std::vector<std::uint32_t> Bases;
    TTextIds Modes;
    TTextIds OtherBands;
};

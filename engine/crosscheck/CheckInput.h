// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LogQsos.h"
#include "Platform.h"
#include "TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A QSO line as the check keeps it: 40 bytes, so that two million fit in a modest memory, and
// nothing written when it is made, so that millions are laid out in place by many threads.
struct TQso {
    std::uint32_t Log;  // index of the log in the input
    std::uint32_t Line; // line number in the log, from 1
    std::int32_t Minute;
    std::uint32_t Own;     // call id
    std::uint32_t Partner; // call id; NoId for a line that cannot be read
    std::uint16_t Band;    // band id
    std::uint16_t Mode;    // mode id
    std::uint64_t Sent;
    std::uint64_t Received;

    bool Readable() const { return Partner != NoId; }
};
static_assert(sizeof(TQso) == 40);

// The band id of a log that is its station's log for every band: a Cabrillo log's.
inline constexpr std::uint16_t EveryBand = 0;

// The band or mode id of every text past those 16 bits tell apart, which only a folder made to
// hold them reaches: such a QSO matches nothing and repeats nothing. Wider ids would cost every
// QSO line 8 bytes more.
inline constexpr std::uint16_t OtherText = 0xFFFF;

// Where a log's lines can be read again: the file as it was when it was read, and how its text
// lies in it.
struct TLogSource {
    TFileIdentity Identity;
    std::uint8_t TextStart = 0; // the bytes before its text: a UTF-8 byte-order mark
    bool Utf16 = false;         // its text is decoded from UTF-16: its offsets are not the file's
};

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
    // How its lines' exchanges were read, so that a report reads them again alike: an EDI log's
    // own exchange and locator, whether a Cabrillo log's lines end in a transmitter's id.
    bool Edi = false;
    std::string EdiExchange;
    std::string EdiLocator;
    bool TransmitterIds = false;
    TLogSource Source;
};

// Every log's QSO lines, gathered while the logs are read: the logs in the folder's listing order,
// their QSO lines in line order, each call, mode and band kept once.
class TCheckInput {
public:
    // Shares the log's calls, modes and bands with the input, once it has been read: on the
    // thread that read it, while other threads do the same and while the caller adds logs.
    void Share(TLogQsos& qsos) { qsos.Share(*Tables); }
    // Adds the next log of the listing, read in that code page from that source, and takes its
    // lines. Calls, modes and bands are numbered in the order the logs are added, whichever thread
    // shared them first.
    // A file with no call and no QSO line (a byte-order mark alone, a note) is no entrant.
    void AddLog(std::string file, std::string_view callSign, TLogQsos& qsos,
                TCodePage codePage = TCodePage::Utf8, const TLogSource& source = {});
    // Once the last log is added: lays out every log's QSO lines, on up to jobs threads.
    void Finish(std::size_t jobs = 1);

    const std::vector<TCheckLog>& Logs() const { return CheckLogs; }
    std::span<const TQso> Qsos() const { return {QsoLines.get(), QsoCount}; }
    // Where each QSO's line starts in its log's text, in the order of Qsos.
    std::span<const std::uint64_t> Offsets() const { return {LineOffsets.get(), QsoCount}; }
    std::string_view Call(std::uint32_t id) const { return CallNumbering.Texts[id]; }
    std::size_t CallCount() const { return CallNumbering.Texts.size(); }
    // The call id of the call's base call.
    std::uint32_t BaseOf(std::uint32_t call) const { return Bases[call]; }
    std::string_view Mode(std::uint16_t id) const { return ModeNumbering.Texts[id]; }
    std::size_t ModeCount() const { return ModeNumbering.Texts.size(); }
    // The band's name: a known band's, or the frequency field as written.
    std::string_view BandName(std::uint16_t id) const;
    // Whether the band is one of the known bands.
    bool IsKnownBand(std::uint16_t id) const;

private:
    // The ids the input gives to the numbers of one shared table, and the texts of its ids.
    struct TNumbering {
        std::vector<std::uint32_t> Ids; // by shared number
        std::vector<std::string_view> Texts;
        // The id of a shared number, given now when it is new: past the last id, every new
        // number gets the one after it, whose text is empty.
        std::uint32_t Id(std::uint32_t shared, std::string_view text,
                         std::uint32_t last = NoId - 1);
    };
    // The call id of a shared call number, given now when it is new.
    std::uint32_t CallNumber(std::uint32_t shared, std::string_view text);
    // The call id of a shared call, given now (and its base's) when it is new.
    std::uint32_t CallId(const TLogQsos::TSharedCall& call, std::string_view text,
                         std::string_view baseText);
    // The band id of a frequency field, or an EDI log's band key, that is no known band.
    std::uint16_t OtherBandId(std::uint32_t shared, std::string_view text);

    std::vector<TCheckLog> CheckLogs;
    std::unique_ptr<TSharedTables> Tables = std::make_unique<TSharedTables>();
    TNumbering CallNumbering;
    std::vector<std::uint32_t> Bases;
    TNumbering ModeNumbering;
    TNumbering BandNumbering;
    // Each log's lines as it was added, until they are laid out.
    std::vector<std::vector<TLogQsos::TLine>> Waiting;
    std::vector<std::vector<std::uint64_t>> WaitingOffsets;
    std::size_t WaitingLines = 0;
    std::unique_ptr<TQso[]> QsoLines;
    std::unique_ptr<std::uint64_t[]> LineOffsets;
    std::size_t QsoCount = 0;
};

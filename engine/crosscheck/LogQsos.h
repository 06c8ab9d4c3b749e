// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "EdiLines.h"
#include "LogFormat.h"
#include "TextIds.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The tables a run's logs share their calls, modes and bands through, from the threads that read
// them.
struct TSharedTables {
    TSharedTexts Calls;
    TSharedTexts Modes;
    TSharedTexts Bands;
};

// One log's QSO lines as the thread reading it finds them, every other line only counted: the
// "QSO:" lines of a Cabrillo log, the records of an EDI log, whose own call and band are its
// header's. Calls, modes and bands are numbered within the log until the log has been read, then
// by the shared tables.
class TLogQsos {
public:
    // The log is read by the rules its name and its first line choose (TLogFormatChoice).
    explicit TLogQsos(bool ediName = false) : Format(ediName) {}

    // Takes the log's next line (counted from 1, as a text editor counts), which starts at that
    // offset of the log's text.
    void Take(std::string_view line, std::uint64_t offset = 0);
    // Once the log has been read: leaves the transmitter's id out of its lines' received
    // exchanges, where it has one; numbers its calls, modes and bands by the shared tables, in its
    // lines too, and lets go of its own numbering.
    void Share(TSharedTables& tables);
    bool Shared() const { return IsShared; }

    // A QSO line: its fields, calls and modes upper-cased, the exchanges as their prints. An
    // unreadable line has no partner. 40 bytes, as the check's input keeps a line.
    struct TLine {
        std::uint32_t Number = 0;
        std::int32_t Minute = 0;
        std::uint32_t Own = NoId;
        std::uint32_t Partner = NoId;
        std::uint32_t Mode = NoId;
        // A known band (from 1 to KnownBandCount()), or past them the number of the frequency
        // field as written.
        std::uint32_t Band = 0;
        std::uint64_t Sent = 0;
        std::uint64_t Received = 0;
    };
    const std::vector<TLine>& Lines() const { return QsoLines; }
    // The lines, taken away.
    std::vector<TLine> TakeLines() { return std::move(QsoLines); }
    // Where each line starts in the log's text, taken away.
    std::vector<std::uint64_t> TakeOffsets() { return std::move(Offsets); }

    // Once shared: the log's calls, each with its base call, as the shared table numbers them, in
    // the order the log first names them; the texts of each call and its base, side by side.
    struct TSharedCall {
        std::uint32_t Id = NoId;
        std::uint32_t Base = NoId;
    };
    const std::vector<TSharedCall>& SharedCalls() const { return Calls; }
    const std::vector<std::string_view>& SharedCallTexts() const { return CallTexts; }
    // Likewise its modes, and the frequency fields that are no known band.
    const std::vector<TSharedTexts::TShared>& SharedModes() const { return Modes; }
    const std::vector<TSharedTexts::TShared>& SharedBands() const { return Bands; }

    // Whether the log is read by the EDI rules.
    bool Edi() const { return Format.Current() == TLogFormat::Edi; }
    // An EDI log's band ("PBand") as written; empty for a Cabrillo log.
    const std::string& EdiBand() const { return Header.Band; }
    // An EDI log's own exchange and locator, which end every record's sent exchange, as written.
    const std::string& EdiExchange() const { return Header.Exchange; }
    const std::string& EdiLocator() const { return Header.Locator; }
    // Once shared: whether a Cabrillo log ends (nearly) every QSO line in a transmitter's id, a
    // digit, which its received exchanges leave out.
    bool TransmitterIds() const { return EndsInTransmitterIds; }

private:
    void TakeQsoLine(std::string_view line, std::uint64_t offset);
    void TakeEdiLine(std::string_view line, std::uint64_t offset);
    // The header's values every record shares, numbered once the header has ended.
    void NumberHeader();
    void DropTransmitterIds();
    // The log's own number of the upper-cased text, which stands for a call, a mode or a band.
    std::uint32_t Number(std::string_view text, std::uint8_t role);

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
        std::uint32_t LineBand = 0; // the band as a line gives it
    };
    THeader Header;
    std::uint32_t LineCount = 0;
    std::vector<TLine> QsoLines;
    // The readable lines, and the received exchange of those ending in a transmitter's id
    // without it, until the log has been read.
    std::size_t ReadableLines = 0;
    std::vector<std::pair<std::size_t, std::uint64_t>> WithoutTransmitter;
    bool EndsInTransmitterIds = false;
    std::vector<std::uint64_t> Offsets;
    TTextIds LocalTexts;
    std::vector<std::uint8_t> Roles; // by the log's own number: what the text stands for
    bool IsShared = false;
    std::vector<TSharedCall> Calls;
    std::vector<std::string_view> CallTexts;
    std::vector<TSharedTexts::TShared> Modes;
    std::vector<TSharedTexts::TShared> Bands;
    std::vector<std::string_view> Tokens; // reused from line to line
    std::string Upper;                    // likewise
};

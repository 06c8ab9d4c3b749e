// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogQsos.h"

#include "BandMode.h"
#include "CallSign.h"
#include "EdiRecord.h"
#include "Exchange.h"
#include "QsoLine.h"
#include "TextHelpers.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// What a text of a log's own numbering stands for; one text may stand for more than one.
enum : std::uint8_t { roleCall = 1, roleMode = 2, roleBand = 4 };

// The text upper-cased in the buffer, which is reused from line to line.
void UpperCaseInto(std::string_view text, std::string& upper) {
    upper.assign(text);
    UpperCaseAscii(upper);
}

// A line's band of a number past the known bands.
std::uint32_t OtherBand(std::uint32_t number) {
    // Known bands count from 1, so local number 0 takes the first value past them: with 10 known
    // bands, 0 becomes 11 and 5 becomes 16.
    return static_cast<std::uint32_t>(KnownBandCount()) + 1 + number;
}

} // namespace

// The line is counted before its format is looked at, so that a QSO line's Number is its place in
// the whole log. A line that settles the format is at once taken by its rules; one met while the
// format is undecided is only counted.
void TLogQsos::Take(std::string_view line, std::uint64_t offset) {
    ++LineCount;
    switch (Format.Take(line)) {
    case TLogFormat::Cabrillo:
        TakeQsoLine(line, offset);
        break;
    case TLogFormat::Edi:
        TakeEdiLine(line, offset);
        break;
    case TLogFormat::Undecided:
        break;
    }
}

// Takes the text as it is, so callers bring it to its final spelling first. Roles add up: a text
// met as a call and elsewhere as a mode keeps one number with roles 1 | 2 = 3, and Share enters it
// in both tables.
std::uint32_t TLogQsos::Number(std::string_view text, std::uint8_t role) {
    const std::uint32_t number = LocalTexts.Id(text);
    if (number >= Roles.size()) {
        Roles.resize(number + 1);
    }
    Roles[number] |= role;
    return number;
}

void TLogQsos::TakeQsoLine(std::string_view line, std::uint64_t offset) {
    if (!IsQsoLine(line)) {
        return;
    }
    TLine qso;
    qso.Number = LineCount;
    const std::optional<TQsoFields> fields = ReadQsoLine(line, Tokens);
    if (fields) {
        qso.Minute = fields->Minute;
        // Upper holds one text at a time, so each is numbered before the next overwrites it.
        UpperCaseInto(fields->Own, Upper);
        qso.Own = Number(Upper, roleCall);
        UpperCaseInto(fields->Partner, Upper);
        qso.Partner = Number(Upper, roleCall);
        UpperCaseInto(fields->Mode, Upper);
        qso.Mode = Number(Upper, roleMode);
        qso.Band = KnownBand(fields->Frequency);
        if (qso.Band == 0) {
            UpperCaseInto(fields->Frequency, Upper);
            qso.Band = OtherBand(Number(Upper, roleBand));
        }
        qso.Sent = ExchangePrint(fields->Sent);
        qso.Received = ExchangePrint(fields->Received);
        ++ReadableLines;
        // Whether the digit is an id shows only at the log's end, when this line's tokens are
        // gone, so the print without it is made now. QsoLines.size() is the index the line gets
        // when pushed below.
        if (EndsInTransmitterId(fields->Received)) {
            WithoutTransmitter.emplace_back(QsoLines.size(), ExchangePrint(fields->Received.first(
                                                                 fields->Received.size() - 1)));
        }
    }
    // An unreadable line is pushed too, without a partner, and the two vectors stay in step: one
    // index finds a line and its offset.
    QsoLines.push_back(qso);
    Offsets.push_back(offset);
}

void TLogQsos::TakeEdiLine(std::string_view line, std::uint64_t offset) {
    const TEdiLineRole role = Sections.Take(line);
    if (role == TEdiLineRole::HeaderValue) {
        const TEdiHeaderValue value = EdiHeaderValue(line);
        const std::pair<std::string_view, std::string*> keys[] = {
            {"PCall", &Header.Call},
            {"PBand", &Header.Band},
            {"PExch", &Header.Exchange},
            {"PWWLo", &Header.Locator},
        };
        for (const auto& [key, kept] : keys) {
            if (IsEdiKey(value, key)) {
                kept->assign(value.Value);
            }
        }
        return;
    }
    if (role != TEdiLineRole::Record) {
        return;
    }
    NumberHeader();
    TLine qso;
    qso.Number = LineCount;
    const std::optional<TEdiQso> record =
        ReadEdiRecord(line, {Header.Exchange, Header.Locator}, Tokens);
    if (record) {
        qso.Minute = record->Minute;
        qso.Own = Header.Own;
        UpperCaseInto(record->Partner, Upper);
        qso.Partner = Number(Upper, roleCall);
        UpperCaseInto(record->Mode, Upper);
        qso.Mode = Number(Upper, roleMode);
        qso.Band = Header.LineBand;
        qso.Sent = ExchangePrint(record->Sent);
        qso.Received = ExchangePrint(record->Received);
    }
    QsoLines.push_back(qso);
    Offsets.push_back(offset);
}

void TLogQsos::NumberHeader() {
    if (Header.Numbered) {
        return;
    }
    // The records follow the header, which no later line changes.
    Header.Numbered = true;
    UpperCaseInto(RemoveAllSpaces(Header.Call), Upper);
    Header.Own = Number(Upper, roleCall);
    const std::string key = EdiBandKey(Header.Band);
    // The global function needs its "::" because the member EdiBand() hides it.
    Header.LineBand = ::EdiBand(key);
    if (Header.LineBand == 0) {
        Header.LineBand = OtherBand(Number(key, roleBand));
    }
}

void TLogQsos::DropTransmitterIds() {
    // A transmitter's id is on (nearly) every line; a digit that ends only some lines is an
    // exchange's.
    EndsInTransmitterIds =
        !WithoutTransmitter.empty() && WithoutTransmitter.size() * 10 >= ReadableLines * 9;
    if (EndsInTransmitterIds) {
        for (const auto& [line, received] : WithoutTransmitter) {
            QsoLines[line].Received = received;
        }
    }
    WithoutTransmitter = {};
}

// Runs once, after the last line and before TakeLines, as it rewrites the lines in place. It
// enters each text in the table of each role it has, noting the shared number under the local one,
// then replaces the lines' local numbers through those notes.
void TLogQsos::Share(TSharedTables& tables) {
    if (!Edi()) {
        DropTransmitterIds();
    }
    std::vector<std::uint32_t> shared(Roles.size(), NoId);
    std::vector<std::uint32_t> sharedMode(Roles.size(), NoId);
    std::vector<std::uint32_t> sharedBand(Roles.size(), NoId);
    for (std::uint32_t number = 0; number < Roles.size(); ++number) {
        const std::string_view text = LocalTexts.Text(number);
        const std::size_t hash = LocalTexts.Hash(number);
        if ((Roles[number] & roleCall) != 0) {
            const TSharedTexts::TShared call = tables.Calls.Id(text, hash);
            const std::string_view base = BaseCall(text);
            // A base as long as the call is the call itself, which saves a second lookup.
            const TSharedTexts::TShared baseCall =
                base.size() == text.size() ? call : tables.Calls.Id(base, TTextIds::HashOf(base));
            Calls.push_back({call.Id, baseCall.Id});
            // Two texts go in for each entry of Calls, so call i has its own at 2 * i and its
            // base's at 2 * i + 1. They are the shared table's texts, as LocalTexts is emptied
            // below.
            CallTexts.push_back(call.Text);
            CallTexts.push_back(baseCall.Text);
            shared[number] = call.Id;
        }
        if ((Roles[number] & roleMode) != 0) {
            Modes.push_back(tables.Modes.Id(text, hash));
            sharedMode[number] = Modes.back().Id;
        }
        if ((Roles[number] & roleBand) != 0) {
            Bands.push_back(tables.Bands.Id(text, hash));
            sharedBand[number] = Bands.back().Id;
        }
    }
    const std::uint32_t otherBands = OtherBand(0);
    for (TLine& line : QsoLines) {
        // An unreadable line has NoId for its calls and mode, which is no index into the maps.
        if (line.Partner == NoId) {
            continue;
        }
        line.Own = shared[line.Own];
        line.Partner = shared[line.Partner];
        line.Mode = sharedMode[line.Mode];
        // Known bands mean the same in every log and stay. With 10 of them, band 16 is local
        // number 16 - 11 = 5; if its shared number is 2, the line gets 13.
        if (line.Band >= otherBands) {
            line.Band = OtherBand(sharedBand[line.Band - otherBands]);
        }
    }
    // The lines wait for the input as they are: their room to grow is no longer needed.
    QsoLines.shrink_to_fit();
    Offsets.shrink_to_fit();
    LocalTexts = {};
    Roles = {};
    IsShared = true;
}

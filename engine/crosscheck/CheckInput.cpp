// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckInput.h"

#include "BandMode.h"
#include "CallSign.h"
#include "EdiRecord.h"
#include "QsoLine.h"
#include "TextHelpers.h"

#include <optional>
#include <utility>

namespace {

void UpperCaseInto(std::string_view text, std::string& upper) {
    upper.assign(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
}

// A fingerprint of the exchange: its tokens with numbers written without leading zeros and
// letters upper-cased, so that "001" and "1", "koos" and "KOOS" agree.
std::uint64_t ExchangeFingerprint(std::span<const std::string_view> tokens) {
    std::uint64_t hash = 14695981039346656037ULL; // FNV-1a
    const auto add = [&](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    };
    for (std::string_view token : tokens) {
        if (token.find_first_not_of("0123456789") == std::string_view::npos) {
            while (token.size() > 1 && token.front() == '0') {
                token.remove_prefix(1);
            }
        }
        for (const char c : token) {
            add(static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
        }
        add(0x1F); // between tokens, so that "1 23" and "12 3" differ
    }
    return hash;
}

// An EDI log's band: a known band's id, or 0 and the key it is compared by as written.
struct TEdiBandId {
    std::uint16_t Known = 0;
    std::string Key;
};

TEdiBandId EdiBandOf(std::string_view band) {
    TEdiBandId id;
    id.Key = EdiBandKey(band);
    id.Known = EdiBand(id.Key);
    return id;
}

} // namespace

std::uint32_t TTextIds::Id(std::string_view text, std::size_t hash) {
    const auto found = Ids.find(THashed{text, hash});
    if (found != Ids.end()) {
        return found->second;
    }
    const auto id = static_cast<std::uint32_t>(Texts.size());
    Texts.emplace_back(text);
    Hashes.push_back(hash);
    Ids.emplace(Texts.back(), id);
    return id;
}

void TLogQsos::Take(std::string_view line) {
    ++LineCount;
    switch (Format.Take(line)) {
    case TLogFormat::Cabrillo:
        TakeQsoLine(line);
        break;
    case TLogFormat::Edi:
        TakeEdiLine(line);
        break;
    case TLogFormat::Undecided:
        break;
    }
}

void TLogQsos::TakeQsoLine(std::string_view line) {
    if (!IsQsoLine(line)) {
        return;
    }
    TLine qso;
    qso.Number = LineCount;
    const std::optional<TQsoFields> fields = ReadQsoLine(line, Tokens);
    if (fields) {
        qso.Minute = fields->Minute;
        UpperCaseInto(fields->Own, Upper);
        qso.Own = LocalTexts.Id(Upper);
        UpperCaseInto(fields->Partner, Upper);
        qso.Partner = LocalTexts.Id(Upper);
        UpperCaseInto(fields->Mode, Upper);
        qso.Mode = LocalTexts.Id(Upper);
        qso.Band = KnownBand(fields->Frequency);
        if (qso.Band == 0) {
            UpperCaseInto(fields->Frequency, Upper);
            qso.Frequency = LocalTexts.Id(Upper);
        }
        qso.Sent = ExchangeFingerprint(fields->Sent);
        qso.Received = ExchangeFingerprint(fields->Received);
    }
    QsoLines.push_back(qso);
}

void TLogQsos::TakeEdiLine(std::string_view line) {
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
        qso.Partner = LocalTexts.Id(Upper);
        UpperCaseInto(record->Mode, Upper);
        qso.Mode = LocalTexts.Id(Upper);
        qso.Band = Header.KnownBand;
        qso.Frequency = Header.Frequency;
        qso.Sent = ExchangeFingerprint(record->Sent);
        qso.Received = ExchangeFingerprint(record->Received);
    }
    QsoLines.push_back(qso);
}

void TLogQsos::NumberHeader() {
    if (Header.Numbered) {
        return;
    }
    // The records follow the header, which no later line changes.
    Header.Numbered = true;
    UpperCaseInto(RemoveAllSpaces(Header.Call), Upper);
    Header.Own = LocalTexts.Id(Upper);
    const TEdiBandId band = EdiBandOf(Header.Band);
    Header.KnownBand = band.Known;
    if (band.Known == 0) {
        Header.Frequency = LocalTexts.Id(band.Key);
    }
}

std::uint32_t TCheckInput::CallId(std::string_view call, std::size_t hash) {
    const std::size_t known = Calls.Count();
    const std::uint32_t id = Calls.Id(call, hash);
    if (Calls.Count() > known) {
        Bases.push_back(id);
        // A base call is its own base.
        const std::string base(BaseCall(call));
        if (base != call) {
            Bases[id] = CallId(base, TTextIds::HashOf(base));
        }
    }
    return id;
}

void TCheckInput::AddLog(std::string file, std::string_view callSign, const TLogQsos& qsos,
                         TCodePage codePage) {
    TCheckLog log;
    log.File = std::move(file);
    log.CallSign = std::string(callSign);
    log.CodePage = codePage;
    if (qsos.Edi()) {
        log.BandText = qsos.EdiBand();
        const TEdiBandId band = EdiBandOf(log.BandText);
        log.Band = band.Known != 0
                       ? band.Known
                       : static_cast<std::uint16_t>(KnownBandCount() + 1 + OtherBands.Id(band.Key));
    }
    log.First = static_cast<std::uint32_t>(QsoLines.size());
    log.Count = static_cast<std::uint32_t>(qsos.Lines().size());
    const auto logIndex = static_cast<std::uint32_t>(CheckLogs.size());
    // The log's own numbering of texts, turned into the input's once for each text.
    std::vector<std::uint32_t> calls(qsos.Texts().Count(), NoId);
    const auto callId = [&](std::uint32_t local) {
        if (calls[local] == NoId) {
            calls[local] = CallId(qsos.Texts().Text(local), qsos.Texts().Hash(local));
        }
        return calls[local];
    };
    for (const TLogQsos::TLine& line : qsos.Lines()) {
        TQso qso;
        qso.Log = logIndex;
        qso.Line = line.Number;
        if (line.Partner != NoId) {
            qso.Minute = line.Minute;
            qso.Own = callId(line.Own);
            qso.Partner = callId(line.Partner);
            qso.Mode = static_cast<std::uint16_t>(Modes.Id(qsos.Texts().Text(line.Mode)));
            qso.Band = static_cast<std::uint16_t>(
                line.Band != 0
                    ? line.Band
                    : KnownBandCount() + 1 + OtherBands.Id(qsos.Texts().Text(line.Frequency)));
            qso.Sent = line.Sent;
            qso.Received = line.Received;
        }
        QsoLines.push_back(qso);
    }
    // Without a header call a Cabrillo log goes by its first QSO line's own call; an EDI log's
    // records have none of their own, so such a log has no station.
    std::string upper;
    UpperCaseInto(callSign, upper);
    if (!upper.empty()) {
        log.Station = BaseOf(CallId(upper, TTextIds::HashOf(upper)));
    } else if (!qsos.Edi()) {
        for (std::uint32_t i = log.First; i < QsoLines.size(); ++i) {
            if (QsoLines[i].Readable()) {
                log.Station = BaseOf(QsoLines[i].Own);
                break;
            }
        }
    }
    CheckLogs.push_back(std::move(log));
}

std::string_view TCheckInput::BandName(std::uint16_t id) const {
    if (IsKnownBand(id)) {
        return KnownBandName(id);
    }
    return OtherBands.Text(static_cast<std::uint32_t>(id - KnownBandCount() - 1));
}

bool TCheckInput::IsKnownBand(std::uint16_t id) const {
    return id >= 1 && id <= KnownBandCount();
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckInput.h"

#include "BandMode.h"
#include "CallSign.h"
#include "EdiLines.h"
#include "ParallelTasks.h"
#include "TextHelpers.h"

#include <algorithm>
#include <utility>

// Gathers the logs into one flat array of QSOs, turning shared ids of calls, modes and bands into
// this input's own numbers. AddLog numbers a log's texts and sets its lines aside; Finish then
// copies the lines of all logs into place on several threads. Finish must run once, after the last
// AddLog. Since only AddLog hands out numbers, one log at a time, they follow the order in which
// logs are added and not the timing of threads.
std::uint32_t TCheckInput::TNumbering::Id(std::uint32_t shared, std::string_view text,
                                          std::uint32_t last) {
    // Growing to at least twice the size keeps reallocations few as ids rise; new places hold NoId
    // until their text is numbered.
    if (shared >= Ids.size()) {
        Ids.resize(std::max<std::size_t>(shared + 1, 2 * Ids.size()), NoId);
    }
    if (Ids[shared] == NoId) {
        // Numbers 0 to last are used up: each further text shares last + 1, whose text is empty.
        // With last = 2, the fourth and fifth texts both get 3, and the empty text is added once.
        if (Texts.size() > last) {
            Ids[shared] = last + 1;
            if (Texts.size() == std::size_t{last} + 1) {
                Texts.emplace_back();
            }
        } else {
            Ids[shared] = static_cast<std::uint32_t>(Texts.size());
            Texts.push_back(text);
        }
    }
    return Ids[shared];
}

std::uint32_t TCheckInput::CallNumber(std::uint32_t shared, std::string_view text) {
    const std::uint32_t id = CallNumbering.Id(shared, text);
    // New numbers are consecutive, so one equal to the size of Bases has just been handed out.
    // This keeps Bases in step with the call numbers.
    if (id == Bases.size()) {
        // A base call is its own base.
        Bases.push_back(id);
    }
    return id;
}

std::uint32_t TCheckInput::CallId(const TLogQsos::TSharedCall& call, std::string_view text,
                                  std::string_view baseText) {
    const std::size_t known = CallCount();
    const std::uint32_t id = CallNumber(call.Id, text);
    // Only a new call needs its base set. If "DL1ABC/P" becomes 7, a new "DL1ABC" becomes 8, and
    // Bases[7] is 8. CallNumber may grow Bases, but the right side of an assignment is evaluated
    // first, so the element is looked up afterwards.
    if (CallCount() > known && call.Base != call.Id) {
        Bases[id] = CallNumber(call.Base, baseText);
    }
    return id;
}

// Numbers a band outside the known ones, starting just past them: with 25 known bands the first
// gets 26. The limit passed to Id is lowered by the same offset, so that bands beyond it come out
// as OtherText.
std::uint16_t TCheckInput::OtherBandId(std::uint32_t shared, std::string_view text) {
    const auto first = static_cast<std::uint32_t>(KnownBandCount() + 1);
    return static_cast<std::uint16_t>(first +
                                      BandNumbering.Id(shared, text, OtherText - 1 - first));
}

void TCheckInput::AddLog(std::string file, std::string_view callSign, TLogQsos& qsos,
                         TCodePage codePage, const TLogSource& source) {
    if (callSign.empty() && qsos.Lines().empty()) {
        return;
    }
    if (!qsos.Shared()) {
        Share(qsos);
    }
    TCheckLog log;
    log.File = std::move(file);
    log.CallSign = std::string(callSign);
    log.CodePage = codePage;
    log.Edi = qsos.Edi();
    log.EdiExchange = qsos.EdiExchange();
    log.EdiLocator = qsos.EdiLocator();
    log.TransmitterIds = qsos.TransmitterIds();
    log.Source = source;
    if (qsos.Edi()) {
        log.BandText = qsos.EdiBand();
        // The band is looked up and numbered by its key, so spellings with the same key share a
        // number; BandText keeps the log's own.
        const std::string key = EdiBandKey(log.BandText);
        log.Band = EdiBand(key);
        if (log.Band == 0) {
            const TSharedTexts::TShared band = Tables->Bands.Id(key, TTextIds::HashOf(key));
            log.Band = OtherBandId(band.Id, band.Text);
        }
    }
    // The log's calls, modes and bands numbered here, one by one in the listing's order; its
    // lines are laid out with the others' at the end.
    const auto& calls = qsos.SharedCalls();
    // The texts come in pairs, a call and then its base. The returned numbers are not needed here:
    // the calls are numbered to fill the table by which Finish translates the lines.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        CallId(calls[i], qsos.SharedCallTexts()[2 * i], qsos.SharedCallTexts()[2 * i + 1]);
    }
    for (const TSharedTexts::TShared& mode : qsos.SharedModes()) {
        ModeNumbering.Id(mode.Id, mode.Text, OtherText - 1);
    }
    for (const TSharedTexts::TShared& band : qsos.SharedBands()) {
        OtherBandId(band.Id, band.Text);
    }
    // Without a header call a Cabrillo log goes by its first QSO line's own call; an EDI log's
    // records have none of their own, so such a log has no station.
    std::string upper(callSign);
    UpperCaseAscii(upper);
    if (!upper.empty()) {
        const TSharedTexts::TShared call = Tables->Calls.Id(upper, TTextIds::HashOf(upper));
        const std::string_view base = BaseCall(call.Text);
        const TSharedTexts::TShared baseCall =
            base.size() == call.Text.size() ? call : Tables->Calls.Id(base, TTextIds::HashOf(base));
        // The station is the base call's number, so logs sent as "DL1ABC" and "SP/DL1ABC/P" belong
        // to the same station.
        log.Station = BaseOf(CallId({call.Id, baseCall.Id}, call.Text, baseCall.Text));
    } else if (!qsos.Edi()) {
        for (const TLogQsos::TLine& line : qsos.Lines()) {
            if (line.Partner != NoId) {
                log.Station = BaseOf(CallNumbering.Ids[line.Own]);
                break;
            }
        }
    }
    // Each log owns a consecutive range of the final array: after logs of 3 and 5 lines, the next
    // starts at 8. The count must be read before TakeLines takes the lines away.
    log.First = static_cast<std::uint32_t>(WaitingLines);
    log.Count = static_cast<std::uint32_t>(qsos.Lines().size());
    WaitingLines += log.Count;
    Waiting.push_back(qsos.TakeLines());
    WaitingOffsets.push_back(qsos.TakeOffsets());
    CheckLogs.push_back(std::move(log));
}

void TCheckInput::Finish(std::size_t jobs) {
    // The arrays start uninitialised, so the loop below has to write every element, including
    // those of lines without a partner.
    QsoLines = std::make_unique_for_overwrite<TQso[]>(WaitingLines);
    LineOffsets = std::make_unique_for_overwrite<std::uint64_t[]>(WaitingLines);
    QsoCount = WaitingLines;
    const auto otherBands = static_cast<std::uint32_t>(KnownBandCount() + 1);
    // Each thread writes the lines of its logs, so that their memory is first touched there too.
    RunInPieces(CheckLogs.size(), jobs, [&](std::size_t first, std::size_t last) {
        // Threads need no lock: each writes only its own logs' ranges and waiting lines, and the
        // numbering tables are only read.
        for (std::size_t log = first; log < last; ++log) {
            TQso* qso = QsoLines.get() + CheckLogs[log].First;
            for (const TLogQsos::TLine& line : Waiting[log]) {
                *qso = {static_cast<std::uint32_t>(log), line.Number, 0, NoId, NoId, 0, 0, 0, 0};
                // A line without a partner keeps the blank QSO set above, so that positions still
                // match the line offsets.
                if (line.Partner != NoId) {
                    qso->Minute = line.Minute;
                    qso->Own = CallNumbering.Ids[line.Own];
                    qso->Partner = CallNumbering.Ids[line.Partner];
                    qso->Mode = static_cast<std::uint16_t>(ModeNumbering.Ids[line.Mode]);
                    // Known bands keep their number; others carry a shared id raised by
                    // otherBands. With otherBands at 26, band 30 looks up entry 4, and a 1 found
                    // there gives 27.
                    qso->Band = static_cast<std::uint16_t>(
                        line.Band < otherBands
                            ? line.Band
                            : otherBands + BandNumbering.Ids[line.Band - otherBands]);
                    qso->Sent = line.Sent;
                    qso->Received = line.Received;
                }
                ++qso;
            }
            Waiting[log] = {};
            std::copy(WaitingOffsets[log].begin(), WaitingOffsets[log].end(),
                      LineOffsets.get() + CheckLogs[log].First);
            WaitingOffsets[log] = {};
        }
    });
    Waiting = {};
    WaitingOffsets = {};
    WaitingLines = 0;
}

std::string_view TCheckInput::BandName(std::uint16_t id) const {
    if (IsKnownBand(id)) {
        return KnownBandName(id);
    }
    // Undoes the offset added by OtherBandId: with 25 known bands, 26 reads the first text. The id
    // must not be 0, which would wrap round to an index far past the end.
    return BandNumbering.Texts[static_cast<std::size_t>(id - KnownBandCount() - 1)];
}

bool TCheckInput::IsKnownBand(std::uint16_t id) const {
    return id >= 1 && id <= KnownBandCount();
}

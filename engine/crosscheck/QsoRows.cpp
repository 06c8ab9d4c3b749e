// SPDX-License-Identifier: GPL-3.0-or-later

#include "QsoRows.h"

#include "CheckTexts.h"
#include "TextEncoding.h"

// Turns one checked QSO into a row of display texts, and wraps the whole check as sheets whose QSO
// rows are made one at a time, on request, by the same function.
TQsoRow QsoRow(const TCheckInput& input, const TCheckResult& result, std::uint32_t qso,
               const TCheckScores* scores) {
    const TQso& line = input.Qsos()[qso];
    const TQsoVerdict& verdict = result.Qsos[qso];
    TQsoRow row;
    // A zero here means the QSO has no mark, so points and multipliers keep their defaults; any
    // other value is an index into Marks.
    if (scores != nullptr && scores->Qsos[qso] != 0) {
        const TQsoMark& mark = scores->Marks[scores->Qsos[qso]];
        row.Points = mark.Points;
        row.Multis = scores->MultiTexts[mark.Multis];
    }
    row.File = DecodedText(input.Logs()[line.Log].File);
    row.Line = line.Line;
    row.Status = StatusText(verdict.Status);
    row.Remarks = FlagsText(verdict.Flags);
    // An unreadable line gives no call of its own, so the row takes the log's and ends here, with
    // status and remarks already set.
    if (!line.Readable()) {
        row.Call = LogText(input, line.Log, LogCall(input, line.Log));
        return row;
    }
    row.Call = LogText(input, line.Log, input.Call(line.Own));
    row.Partner = LogText(input, line.Log, input.Call(line.Partner));
    row.Band = LogText(input, line.Log, input.BandName(line.Band));
    row.Mode = LogText(input, line.Log, input.Mode(line.Mode));
    row.Time = TimeText(line.Minute);
    if (verdict.Other != NoId) {
        const TQso& other = input.Qsos()[verdict.Other];
        row.PartnerFile = DecodedText(input.Logs()[other.Log].File);
        row.PartnerLine = other.Line;
        // Positive when this log's time is the later: 10:05 here against 10:02 there gives 3.
        row.TimeDifference = line.Minute - other.Minute;
    }
    return row;
}

TCheckSheets CheckSheetsOf(const TCheckInput& input, const TCheckResult& result,
                           const TCheckScores* scores) {
    // Scores without marked QSOs count as none, since QsoRow would index the empty list.
    if (scores != nullptr && scores->Qsos.empty()) {
        scores = nullptr;
    }
    // The callback holds references to input and result and the scores pointer, so all three must
    // outlive the sheets.
    return {CheckRows(input, result), input.Qsos().size(),
            [&input, &result, scores](std::size_t qso) {
                return QsoRow(input, result, static_cast<std::uint32_t>(qso), scores);
            },
            scores != nullptr};
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "QsoRows.h"

#include "CheckTexts.h"
#include "TextEncoding.h"

TQsoRow QsoRow(const TCheckInput& input, const TCheckResult& result, std::uint32_t qso) {
    const TQso& line = input.Qsos()[qso];
    const TQsoVerdict& verdict = result.Qsos[qso];
    TQsoRow row;
    row.File = input.Logs()[line.Log].File;
    row.Line = line.Line;
    row.Status = StatusText(verdict.Status);
    row.Remarks = FlagsText(verdict.Flags);
    if (!line.Readable()) {
        row.Call = DecodedText(LogCall(input, line.Log));
        return row;
    }
    row.Call = DecodedText(input.Call(line.Own));
    row.Partner = DecodedText(input.Call(line.Partner));
    row.Band = DecodedText(input.BandName(line.Band));
    row.Mode = DecodedText(input.Mode(line.Mode));
    row.Time = TimeText(line.Minute);
    if (verdict.Other != NoId) {
        const TQso& other = input.Qsos()[verdict.Other];
        row.PartnerFile = input.Logs()[other.Log].File;
        row.PartnerLine = other.Line;
        row.TimeDifference = line.Minute - other.Minute;
    }
    return row;
}

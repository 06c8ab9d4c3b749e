// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogScanner.h"

#include "RowValues.h"
#include "TextHelpers.h"

#include <string>

namespace {

// The tag a header line begins with: a tag elsewhere in a line ("HQ-CATEGORY:", "X-E-MAIL:",
// a "NAME:" inside a soapbox) is another tag or text, and its value no header value.
enum class THeaderTag { None, CallSign, Category, Email, Name, Operators, Address, ClaimedScore };

THeaderTag HeaderTagAt(std::string_view line) {
    struct TTagName {
        std::string_view Tag;
        THeaderTag Kind;
    };
    static constexpr TTagName Tags[] = {
        {"CALLSIGN:", THeaderTag::CallSign},   {"CATEGORY:", THeaderTag::Category},
        {"E-MAIL:", THeaderTag::Email},        {"NAME:", THeaderTag::Name},
        {"OPERATORS:", THeaderTag::Operators}, {"CLAIMED-SCORE:", THeaderTag::ClaimedScore},
    };
    for (const TTagName& name : Tags) {
        if (line.starts_with(name.Tag)) {
            return name.Kind;
        }
    }
    // The one tag of any letter case.
    return StartsWithIgnoreCase(line, "ADDRESS:") ? THeaderTag::Address : THeaderTag::None;
}

// The value without spaces at either end; tabs and other bytes stay.
std::string StripOuterSpaces(std::string_view value) {
    return std::string(StripTrailingSpaces(StripLeadingSpaces(value)));
}

// A line that begins with a Cabrillo 3 tag marks its log; its value counts only when those tags
// are read.
void ScanCabrillo3Line(TParticipantTable& table, std::size_t row, std::string_view line,
                       TLogReading& log) {
    const TCabrillo3Tag tag = Cabrillo3TagAt(line);
    if (tag.Kind == TCabrillo3Tag::None) {
        return;
    }
    table.Rows[row].Cabrillo3Tags = true;
    if (!log.Cabrillo3) {
        return;
    }
    if (tag.Kind == TCabrillo3Tag::Email) {
        StoreEmail(table, row, ValueAfterColon(line));
    } else {
        log.Cabrillo3Parts.Keep(tag, line);
    }
}

} // namespace

void ScanLogLine(TParticipantTable& table, std::size_t row, std::string_view line,
                 TLogReading& log) {
    if (line.starts_with("QSO:")) {
        CountQso(table, row);
    } else if (line.starts_with("START-OF-LOG:")) {
        table.Rows[row].StartOfLog = true;
    }
    switch (HeaderTagAt(line)) {
    case THeaderTag::None:
        break;
    case THeaderTag::CallSign:
        StoreField(table, row, colCallSign, RemoveAllSpaces(ValueAfterColon(line)));
        break;
    case THeaderTag::Category:
        StoreField(table, row, colCategory, CategoryValue(ValueAfterColon(line), log.CategoryMode));
        log.CategoryLine = true;
        break;
    case THeaderTag::Email:
        StoreEmail(table, row, ValueAfterColon(line));
        break;
    case THeaderTag::Name:
        StoreField(table, row, colName, StripOuterSpaces(ValueAfterColon(line)));
        break;
    case THeaderTag::Operators:
        StoreField(table, row, colOperators, StripOuterSpaces(ValueAfterColon(line)));
        break;
    case THeaderTag::Address:
        StoreAddress(table, row, StripOuterSpaces(ValueAfterColon(line)));
        break;
    case THeaderTag::ClaimedScore:
        StoreField(table, row, colClaimedScore, RemoveAllSpaces(ValueAfterColon(line)));
        break;
    }
    ScanCabrillo3Line(table, row, line, log);
}

void FinishLog(TParticipantTable& table, std::size_t row, const TLogReading& log) {
    if (!log.Cabrillo3) {
        return;
    }
    table.Rows[row].Band = log.Cabrillo3Parts.Values[c3CategoryBand];
    const std::string category = log.Cabrillo3Parts.JoinedCategory();
    if (!log.CategoryLine && !category.empty()) {
        StoreField(table, row, colCategory, CategoryValue(category, log.CategoryMode));
    }
    // After every "ADDRESS:" line of the log, which the run has read by now.
    for (const std::string& line : log.Cabrillo3Parts.AddressLines()) {
        StoreAddress(table, row, line);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogScanner.h"

#include "RowValues.h"
#include "TextHelpers.h"

#include <string>

namespace {

// Which of the known tags a line holds.
struct TTagsFound {
    bool CallSign = false;
    bool Category = false;
    bool Email = false;
    bool Name = false;
    bool Operators = false;
    bool Address = false;
    bool ClaimedScore = false;
};

// The tags found anywhere in the line. Every tag ends in a colon, so each is looked for only where
// it would end at one of the line's colons; the shortest, "NAME:", ends at offset 4 or later.
TTagsFound FindTags(std::string_view line) {
    TTagsFound found;
    for (auto colon = line.find(':', 4); colon != std::string_view::npos;
         colon = line.find(':', colon + 1)) {
        const std::string_view head = line.substr(0, colon + 1);
        found.CallSign |= head.ends_with("CALLSIGN:");
        found.Category |= head.ends_with("CATEGORY:");
        found.Email |= head.ends_with("E-MAIL:");
        found.Name |= head.ends_with("NAME:");
        found.Operators |= head.ends_with("OPERATORS:");
        found.Address |= EndsWithIgnoreCase(head, "ADDRESS:");
        found.ClaimedScore |= head.ends_with("CLAIMED-SCORE:");
    }
    return found;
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
    // A line without a colon at offset 4 or later, a QSO line above all, holds no tag.
    if (line.find(':', 4) == std::string_view::npos) {
        return;
    }
    const TTagsFound tags = FindTags(line);
    if (tags.CallSign) {
        StoreField(table, row, colCallSign, RemoveAllSpaces(ValueAfterColon(line)));
    }
    if (tags.Category) {
        // The tag's nine bytes are cut wherever the tag stands in the line, as the list always
        // did.
        StoreField(
            table, row, colCategory,
            CategoryValue(line.substr(std::string_view("CATEGORY:").size()), log.CategoryMode));
        log.CategoryLine = true;
    }
    if (tags.Email) {
        StoreEmail(table, row, ValueAfterColon(line));
    }
    if (tags.Name) {
        StoreField(table, row, colName, StripOuterSpaces(ValueAfterColon(line)));
    }
    if (tags.Operators) {
        StoreField(table, row, colOperators, StripOuterSpaces(ValueAfterColon(line)));
    }
    if (tags.Address) {
        StoreAddress(table, row, StripOuterSpaces(ValueAfterColon(line)));
    }
    if (tags.ClaimedScore) {
        StoreField(table, row, colClaimedScore, RemoveAllSpaces(ValueAfterColon(line)));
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

#include "LogScanner.h"

#include "TextHelpers.h"

#include <algorithm>
#include <string>

namespace {

bool Contains(std::string_view line, std::string_view tag) {
    return line.find(tag) != std::string_view::npos;
}

std::string StripSpaces(std::string_view value) {
    return std::string(StripTrailingSpaces(StripLeadingSpaces(value)));
}

std::string CategoryValue(std::string_view line, TCategoryMode mode) {
    // The tag's nine bytes are cut wherever the tag stands in the line, as the list always did.
    std::string_view value = Trim(line.substr(std::string_view("CATEGORY:").size()));
    if (mode == cmWhole) {
        return std::string(value);
    }
    value = value.substr(0, value.find(' '));
    std::string word(value);
    UpperCaseAscii(word);
    const bool wholeWord = word.size() >= 2 && word[1] >= 'A' && word[1] <= 'Z';
    if (!wholeWord && !word.empty()) {
        word.resize(1);
    }
    return word;
}

void StoreAddress(TParticipantTable& table, std::size_t row, std::string_view line) {
    const std::string value = StripSpaces(ValueAfterColon(line));
    auto& fields = table.Rows[row].Fields;
    for (std::size_t column = colAddress1; column <= colAddress4; ++column) {
        if (fields[column].empty()) {
            StoreField(table, row, static_cast<TColumn>(column), value);
            return;
        }
    }
}

void CountQso(TParticipantTable& table, std::size_t row) {
    const std::uint64_t count = ++table.Rows[row].QsoCount;
    std::size_t digits = 1;
    for (std::uint64_t rest = count; rest >= 10; rest /= 10) {
        ++digits;
    }
    table.Widths[colQsoCount] = std::max(table.Widths[colQsoCount], digits);
}

} // namespace

void ScanLogLine(TParticipantTable& table, std::size_t row, std::string_view line,
                 TCategoryMode categoryMode) {
    if (line.starts_with("QSO:")) {
        CountQso(table, row);
    }
    // Every tag ends in a colon at offset 4 or later, so a line without such a colon, a QSO line
    // above all, holds none.
    if (line.find(':', 4) == std::string_view::npos) {
        return;
    }
    if (Contains(line, "CALLSIGN:")) {
        StoreField(table, row, colCallSign, RemoveAllSpaces(ValueAfterColon(line)));
    }
    if (Contains(line, "CATEGORY:")) {
        StoreField(table, row, colCategory, CategoryValue(line, categoryMode));
    }
    if (Contains(line, "E-MAIL:")) {
        std::string email = RemoveAllSpaces(ValueAfterColon(line));
        LowerCaseAscii(email);
        StoreField(table, row, colEmail, email);
    }
    if (Contains(line, "NAME:")) {
        StoreField(table, row, colName, StripSpaces(ValueAfterColon(line)));
    }
    if (Contains(line, "OPERATORS:")) {
        StoreField(table, row, colOperators, StripSpaces(ValueAfterColon(line)));
    }
    if (ContainsIgnoreCase(line, "ADDRESS:")) {
        StoreAddress(table, row, line);
    }
    if (Contains(line, "CLAIMED-SCORE:")) {
        StoreField(table, row, colClaimedScore, RemoveAllSpaces(ValueAfterColon(line)));
    }
}

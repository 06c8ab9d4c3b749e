// SPDX-License-Identifier: GPL-3.0-or-later

#include "RowValues.h"

#include "TextHelpers.h"

#include <algorithm>
#include <cstdint>

// Shapes a log's raw values for its table row: the category is cut down by mode, and the address
// and e-mail go through StoreField, which also measures them. CountQso works apart from that: it
// keeps a number and widens the table's QSO column directly, without waiting for FinishRow.
std::string CategoryValue(std::string_view text, TCategoryMode mode) {
    std::string_view value = StripOuterSpacesAndControls(text);
    if (mode == cmWhole) {
        return std::string(value);
    }
    value = value.substr(0, value.find(' '));
    std::string word(value);
    UpperCaseAscii(word);
    // A letter in second place marks a real word: "single-op" gives "SINGLE-OP", while "a1" and
    // "A/B" both give "A".
    const bool wholeWord = word.size() >= 2 && word[1] >= 'A' && word[1] <= 'Z';
    if (!wholeWord && !word.empty()) {
        word.resize(1);
    }
    return word;
}

void StoreAddress(TParticipantTable& table, std::size_t row, std::string_view value) {
    auto& fields = table.Rows[row].Fields;
    for (const TColumn column : AddressColumns) {
        // An empty value leaves the column empty, so the next address line fills the same one.
        if (fields[column].empty()) {
            StoreField(table, row, column, value);
            return;
        }
    }
}

void StoreEmail(TParticipantTable& table, std::size_t row, std::string_view value) {
    std::string email = RemoveAllSpaces(value);
    LowerCaseAscii(email);
    StoreField(table, row, colEmail, email);
}

void CountQso(TParticipantTable& table, std::size_t row) {
    std::uint64_t& count = table.Rows[row].QsoCount;
    ++count;
    // A count gains a digit only at a power of ten, a multiple of ten: no other count can widen
    // the column.
    if (count % 10 != 0) {
        return;
    }
    // 10 gives 2 digits and 100 gives 3; 20 gives 2 again and changes nothing. Counts 1 to 9 fit
    // the starting width of 1.
    std::size_t digits = 1;
    for (std::uint64_t rest = count; rest >= 10; rest /= 10) {
        ++digits;
    }
    table.Widths[colQsoCount] = std::max(table.Widths[colQsoCount], digits);
}

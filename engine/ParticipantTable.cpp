// SPDX-License-Identifier: GPL-3.0-or-later

#include "ParticipantTable.h"

#include "TextEncoding.h"

#include <algorithm>

// Hands out an index, which stays good as further rows are added.
std::size_t TParticipantTable::AddRow() {
    Rows.emplace_back();
    return Rows.size() - 1;
}

// Replaces any earlier value. The column's width only grows, up to MaxColumnWidth, so a shorter
// replacement does not narrow it.
void StoreField(TParticipantTable& table, std::size_t row, TColumn column, std::string_view value) {
    TParticipant& participant = table.Rows[row];
    participant.Fields[column] = value;
    table.Widths[column] = std::max(table.Widths[column], std::min(value.size(), MaxColumnWidth));
    // A later line may replace the long value, so the whole row is looked at again.
    participant.ValueCapped = std::ranges::any_of(
        participant.Fields, [](const std::string& field) { return field.size() > MaxColumnWidth; });
}

// StoreField measured bytes; here widths and ValueCapped are worked out afresh in code points, so
// an "ó" held as two UTF-8 bytes counts as one. Widths restart at 1 because the byte counts could
// be too large. Columns from colQsoCount on are left alone.
void DecodeToUtf8(TParticipantTable& table) {
    for (std::size_t column = 0; column < colQsoCount; ++column) {
        table.Widths[column] = 1;
    }
    for (TParticipant& row : table.Rows) {
        row.ValueCapped = false;
        row.Band = DecodedText(row.Band);
        for (std::size_t column = 0; column < colQsoCount; ++column) {
            std::string& value = row.Fields[column];
            value = DecodedText(value);
            const std::size_t characters = CodePointCount(value);
            table.Widths[column] =
                std::max(table.Widths[column], std::min(characters, MaxColumnWidth));
            row.ValueCapped |= characters > MaxColumnWidth;
        }
    }
}

// A log without QSOs gets an empty text, not "0".
std::string QsoCountText(const TParticipant& participant) {
    return participant.QsoCount == 0 ? std::string() : std::to_string(participant.QsoCount);
}

#include "ParticipantTable.h"

#include "TextEncoding.h"

#include <algorithm>

std::size_t TParticipantTable::AddRow() {
    Rows.emplace_back();
    return Rows.size() - 1;
}

void StoreField(TParticipantTable& table, std::size_t row, TColumn column, std::string_view value) {
    table.Rows[row].Fields[column] = value;
    table.Widths[column] = std::max(table.Widths[column], value.size());
}

void DecodeToUtf8(TParticipantTable& table) {
    for (std::size_t column = 0; column < colQsoCount; ++column) {
        table.Widths[column] = 1;
    }
    for (TParticipant& row : table.Rows) {
        for (std::size_t column = 0; column < colQsoCount; ++column) {
            std::string& value = row.Fields[column];
            value = DecodedText(value);
            table.Widths[column] = std::max(table.Widths[column], CodePointCount(value));
        }
    }
}

std::string QsoCountText(const TParticipant& participant) {
    return participant.QsoCount == 0 ? std::string() : std::to_string(participant.QsoCount);
}

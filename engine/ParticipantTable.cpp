#include "ParticipantTable.h"

#include <algorithm>

std::size_t TParticipantTable::AddRow() {
    Rows.emplace_back();
    return Rows.size() - 1;
}

void StoreField(TParticipantTable& table, std::size_t row, TColumn column, std::string_view value) {
    table.Rows[row].Fields[column] = value;
    table.Widths[column] = std::max(table.Widths[column], value.size());
}

std::string QsoCountText(const TParticipant& participant) {
    return participant.QsoCount == 0 ? std::string() : std::to_string(participant.QsoCount);
}

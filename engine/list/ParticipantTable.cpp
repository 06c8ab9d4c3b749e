// SPDX-License-Identifier: GPL-3.0-or-later

#include "ParticipantTable.h"

#include <algorithm>

namespace {

// Gathers the participants' values row by row and works out how wide each list column must be.
// AddRow gives the index by which the other functions reach a row; StoreField fills its cells and
// keeps their widest sizes in the row. FinishRow comes once the log's code page is known, since
// that decides which of those sizes widen the table. DecodeToUtf8 then turns finished rows and
// their widths over to the UTF-8 list.
std::uint8_t Capped(std::size_t width) {
    return static_cast<std::uint8_t>(std::min(width, MaxColumnWidth));
}

void Widen(std::uint8_t& widest, std::size_t width) {
    widest = std::max(widest, Capped(width));
}

} // namespace

// The index stays valid as rows are added; a reference into Rows may not, because the vector can
// reallocate here.
std::size_t TParticipantTable::AddRow() {
    Rows.emplace_back();
    return Rows.size() - 1;
}

void StoreField(TParticipantTable& table, std::size_t row, TColumn column, std::string_view value) {
    TParticipant& participant = table.Rows[row];
    participant.Fields[column] = value;
    TStoredWidths& stored = participant.Stored;
    Widen(stored.Bytes[column], value.size());
    // An ASCII byte is one character one column wide in every reading, a control byte too (it is
    // shown as one character).
    if (IsAscii(value)) {
        Widen(stored.Characters[column], value.size());
        Widen(stored.Utf8Display[column], value.size());
        return;
    }
    // The measures part here: "Ł" in UTF-8 adds 2 to Bytes, but 1 to Characters and 1 to
    // Utf8Display.
    Widen(stored.Characters[column], Windows1250Text(value).size());
    Widen(stored.Utf8Display[column], DisplayWidth(DecodedText(value, TCodePage::Utf8)));
}

void FinishRow(TParticipantTable& table, std::size_t row, TCodePage page, bool utf16) {
    TParticipant& participant = table.Rows[row];
    participant.CodePage = page;
    participant.Utf16 = utf16;
    const TStoredWidths& stored = participant.Stored;
    for (std::size_t column = 0; column < colQsoCount; ++column) {
        table.Widths[column] = std::max<std::size_t>(
            table.Widths[column], utf16 ? stored.Characters[column] : stored.Bytes[column]);
        table.Utf8Widths[column] = std::max<std::size_t>(
            table.Utf8Widths[column],
            page == TCodePage::Utf8 ? stored.Utf8Display[column] : stored.Bytes[column]);
    }
    // Measured afresh from the values the row still holds: the stored widths stop at 255, so they
    // cannot tell a 300-byte value from one of exactly 255, and they count replaced values too.
    participant.ValueCapped =
        std::ranges::any_of(participant.Fields, [&](const std::string& value) {
            return (utf16 ? Windows1250Text(value).size() : value.size()) > MaxColumnWidth;
        });
}

void DecodeToUtf8(TParticipantTable& table) {
    // Utf8Widths has no entry for the QSO count, so this copy leaves that column's width as it
    // was.
    std::copy(table.Utf8Widths.begin(), table.Utf8Widths.end(), table.Widths.begin());
    for (TParticipant& row : table.Rows) {
        row.ValueCapped = false;
        row.Band = DecodedText(row.Band, row.CodePage);
        for (std::string& value : row.Fields) {
            value = DecodedText(value, row.CodePage);
            row.ValueCapped |= DisplayWidth(value) > MaxColumnWidth;
        }
        // Set only after Band and every field are decoded, since each of them needs the old code
        // page.
        row.CodePage = TCodePage::Utf8;
    }
}

std::string PlainValue(const TParticipant& participant, TColumn column) {
    const std::string& value = participant.Fields[column];
    return participant.Utf16 ? Windows1250Text(value) : value;
}

std::string QsoCountText(const TParticipant& participant) {
    return participant.QsoCount == 0 ? std::string() : std::to_string(participant.QsoCount);
}

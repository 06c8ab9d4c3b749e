// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Limits.h"

#include "TextEncoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Column indexes of a participant row; also the indexes of the column widths.
enum TColumn : std::size_t {
    colCallSign = 0,
    colCategory = 1,
    colEmail = 2,
    colName = 3,
    colOperators = 4,
    colAddress1 = 5,
    colAddress2 = 6,
    colAddress3 = 7,
    colAddress4 = 8,
    colClaimedScore = 9,
    colQsoCount = 10,
};

inline constexpr std::size_t FieldCount = 11;

// The four address lines, in the order they fill.
inline constexpr TColumn AddressColumns[] = {colAddress1, colAddress2, colAddress3, colAddress4};

// The widest value a log has stored in each text column, up to MaxColumnWidth, in each measure
// that its code page, known only at the log's end, may ask for. Every value stored counts, those
// a later line replaced too.
struct TStoredWidths {
    // Bytes: the plain list's width, and the display width in a single-byte code page, where
    // every byte is one character one column wide.
    std::array<std::uint8_t, colQsoCount> Bytes{};
    // Characters: the plain list's width of a log that was UTF-16, written there in Windows-1250.
    std::array<std::uint8_t, colQsoCount> Characters{};
    // The display width of the value read as UTF-8.
    std::array<std::uint8_t, colQsoCount> Utf8Display{};
};

// One log's header values. The QSO count is kept as a number; 0 means the log had no QSO line.
struct TParticipant {
    std::string File; // the log's name as the folder lists it
    // The log's bytes, or UTF-8 when the log was UTF-16.
    std::array<std::string, colQsoCount> Fields;
    TCodePage CodePage = TCodePage::Utf8; // how the values are decoded
    bool Utf16 = false;                   // the log was UTF-16
    TStoredWidths Stored;
    std::uint64_t QsoCount = 0;
    bool StartOfLog = false; // a line starts "START-OF-LOG:"
    // A line of the log was longer than the part of it that is scanned, so a value may be cut.
    bool LineCut = false;
    // One of the row's values is longer than MaxColumnWidth, so its row does not line up.
    bool ValueCapped = false;
    bool Cabrillo3Tags = false; // a line began with a Cabrillo 3 tag, read or not
    bool Empty = false;         // the file held no text: not a byte, or a byte-order mark alone
    bool Edi = false;           // read by the EDI rules
    bool Reg1TestLine = false;  // an EDI log with its "[REG1TEST;1]" line
    // The band, which the list does not write: an EDI log's "PBand", a Cabrillo log's
    // "CATEGORY-BAND:" when the Cabrillo 3 tags are read.
    std::string Band;
    // An EDI log's "CQSOs": its first number, in decimal without leading zeros; empty when the log
    // has none.
    std::string ClaimedQsos;
};

// The participants of one run, one row per log in reading order, and the width of every column:
// in the plain list, and in the UTF-8 list (display width; its QSO column is the plain one's).
struct TParticipantTable {
    std::array<std::size_t, FieldCount> Widths;
    std::array<std::size_t, colQsoCount> Utf8Widths;
    std::vector<TParticipant> Rows;

    TParticipantTable() {
        Widths.fill(1);
        Utf8Widths.fill(1);
    }

    // Adds an empty row for the next log and returns its index.
    std::size_t AddRow();
};

// Sets the cell and keeps the value's widths in the row, for FinishRow.
void StoreField(TParticipantTable& table, std::size_t row, TColumn column, std::string_view value);

// Once the row's log is read and its code page known: the widths of every value the log stored
// widen the table's columns, and the row is marked when one of its values is longer than
// MaxColumnWidth.
void FinishRow(TParticipantTable& table, std::size_t row, TCodePage page, bool utf16);

// Makes every value UTF-8 (DecodedText in its log's code page) for the UTF-8 list, whose widths
// and MaxColumnWidth limit count the display width.
void DecodeToUtf8(TParticipantTable& table);

// The row's value as the plain list writes it: the log's bytes, or Windows-1250 when the log was
// UTF-16.
std::string PlainValue(const TParticipant& participant, TColumn column);

// The QSO count as list text: decimal, or empty when the log had no QSO line.
std::string QsoCountText(const TParticipant& participant);

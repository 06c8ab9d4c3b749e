// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListLine.h"

#include "TextEncoding.h"

#include <algorithm>
#include <array>

namespace {

// A value wider than its column (longer than MaxColumnWidth) is written whole, still two spaces
// from its neighbour.
constexpr std::size_t MinimumGap = 2;

// How long a value is in the list, as the widths count: its display width in a UTF-8 list, else
// its bytes.
struct TLength {
    bool Display;
    std::size_t operator()(std::string_view value) const {
        return Display ? DisplayWidth(value) : value.size();
    }
};

// The value followed by spaces, width + 2 in all.
void AppendLeft(std::string& line, std::string_view value, std::size_t width, TLength length) {
    const std::size_t size = length(value);
    line.append(value);
    line.append(std::max(width + 2, size + MinimumGap) - size, ' ');
}

// The value right-aligned in fieldWidth.
void AppendRight(std::string& line, std::string_view value, std::size_t fieldWidth,
                 TLength length) {
    const std::size_t size = length(value);
    line.append(std::max(fieldWidth, size + MinimumGap) - size, ' ');
    line.append(value);
}

} // namespace

// The separators and widths below are the list's fixed layout: every list ever made has its
// columns at these offsets, and whoever reads the lists (by eye or by program) relies on them, so
// none of them is tidied.
std::string WriteListLine(const TParticipantTable& table, std::size_t row,
                          const TListOptions& options) {
    const TParticipant& participant = table.Rows[row];
    // A UTF-16 log's values are UTF-8, written in the plain list in Windows-1250.
    const bool convert = participant.Utf16 && !options.Utf8;
    std::array<std::string, colQsoCount> converted;
    for (std::size_t column = 0; convert && column < colQsoCount; ++column) {
        converted[column] = PlainValue(participant, static_cast<TColumn>(column));
    }
    const auto& fields = convert ? converted : participant.Fields;
    const auto& widths = table.Widths;
    const TLength length{options.Utf8};
    auto left = [&](std::string& line, TColumn column) {
        AppendLeft(line, fields[column], widths[column], length);
    };

    std::string line;
    left(line, colCallSign);
    if (options.Category) {
        left(line, colCategory);
        line.append("  ");
    }
    if (options.QsoCount) {
        AppendRight(line, QsoCountText(table.Rows[row]), widths[colQsoCount] + 3, length);
        line.append("  ");
    }
    if (options.Points) {
        AppendRight(line, fields[colClaimedScore], widths[colClaimedScore] + 2, length);
        line.append("  ");
    }
    if (options.Email) {
        left(line, colEmail);
    }
    if (options.Operators) {
        left(line, colOperators);
    }
    if (options.Name) {
        left(line, colName);
        line.append(" ");
    }
    if (options.Address) {
        for (const TColumn column : AddressColumns) {
            if (options.AddressAsWhole) {
                line.append(fields[column]);
            } else {
                left(line, column);
            }
            if (column != colAddress4) {
                line.append(" ");
            }
        }
    }
    return line;
}

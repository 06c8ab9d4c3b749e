#include "ListLine.h"

#include <algorithm>

namespace {

// A value wider than its column (longer than MaxColumnWidth) is written whole, still two spaces
// from its neighbour.
constexpr std::size_t MinimumGap = 2;

// The value followed by spaces, width + 2 bytes in all.
void AppendLeft(std::string& line, std::string_view value, std::size_t width) {
    line.append(value);
    line.append(std::max(width + 2, value.size() + MinimumGap) - value.size(), ' ');
}

// The value right-aligned in fieldWidth bytes.
void AppendRight(std::string& line, std::string_view value, std::size_t fieldWidth) {
    line.append(std::max(fieldWidth, value.size() + MinimumGap) - value.size(), ' ');
    line.append(value);
}

} // namespace

// The separators and widths below are the list's fixed layout: every list ever made has its
// columns at these offsets, and whoever reads the lists (by eye or by program) relies on them, so
// none of them is tidied.
std::string WriteListLine(const TParticipantTable& table, std::size_t row,
                          const TListOptions& options) {
    const auto& fields = table.Rows[row].Fields;
    const auto& widths = table.Widths;
    auto left = [&](std::string& line, TColumn column) {
        AppendLeft(line, fields[column], widths[column]);
    };

    std::string line;
    left(line, colCallSign);
    if (options.Category) {
        left(line, colCategory);
        line.append("  ");
    }
    if (options.QsoCount) {
        AppendRight(line, QsoCountText(table.Rows[row]), widths[colQsoCount] + 3);
        line.append("  ");
    }
    if (options.Points) {
        AppendRight(line, fields[colClaimedScore], widths[colClaimedScore] + 2);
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

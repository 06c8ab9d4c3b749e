// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListInvariants.h"

#include "FuzzInput.h"
#include "TextEncoding.h"

#include <cstdio>
#include <cstdlib>

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void CheckTable(const TParticipantTable& table, const TListOptions& options) {
    for (const std::size_t width : table.Widths) {
        Require(width <= MaxColumnWidth, "a column is wider than its limit");
    }
    // Spaces are removed from a call sign as read; decoding for a UTF-8 list then turns its TABs
    // into spaces, so there a call sign holds no TAB instead.
    const char removed = options.Utf8 ? '\t' : ' ';
    for (const TParticipant& row : table.Rows) {
        Require(row.Fields[colCallSign].find(removed) == std::string::npos,
                "a call sign holds a space or, decoded, a TAB");
    }
}

void CheckListLines(const std::vector<std::string>& lines, const TParticipantTable& table,
                    const TListOptions& options) {
    Require(lines.size() == table.Rows.size(), "not one list line per row");
    const std::string* lined = nullptr;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::string& line = lines[row];
        Require(line.find_first_of("\r\n") == std::string::npos, "a list line holds CR or LF");
        // A UTF-8 list is laid out by display width, and decoding it again changes nothing.
        Require(!options.Utf8 || DecodedText(line) == line, "a UTF-8 list line is not UTF-8");
        if (!LinesHaveOneLength(options) || table.Rows[row].ValueCapped) {
            continue;
        }
        if (lined == nullptr) {
            lined = &line;
        }
        const auto length = [&](const std::string& text) {
            return options.Utf8 ? DisplayWidth(text) : text.size();
        };
        Require(length(line) == length(*lined), "list lines differ in length");
    }
}

std::vector<std::string> SplitListFile(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const auto end = bytes.find_first_of("\r\n");
        Require(end != std::string_view::npos, "the list's last line has no line end");
        Require(bytes.substr(end, 2) == "\r\n", "a list line ends in something else than CR LF");
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 2);
    }
    return lines;
}

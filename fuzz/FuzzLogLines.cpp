// SPDX-License-Identifier: GPL-3.0-or-later

// Cuts fuzzed logs into lines, fed in chunks of every size, scans them into a table and writes
// the list lines. The chunks must not change the lines, and the list must keep its invariants.

#include "FuzzInput.h"
#include "InMemoryList.h"
#include "LineCutter.h"
#include "ListInvariants.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TLines = std::vector<std::string>;

// Feeds the log in chunks of 0 to 8 bytes, the sizes drawn from the seed, as a file read through
// a small buffer would; a log that has ended is fed no more.
TLines CutInChunks(std::string_view log, std::uint8_t seed) {
    TLines lines;
    auto keep = [&](std::string_view line) { lines.emplace_back(line); };
    TLineCutter cutter;
    std::uint32_t state = seed * 2654435761U + 1U;
    while (!log.empty()) {
        state = state * 1103515245U + 12345U;
        const std::size_t size = std::min<std::size_t>((state >> 16) % 9, log.size());
        if (!cutter.Feed(log.substr(0, size), keep)) {
            return lines;
        }
        log.remove_prefix(size);
    }
    cutter.Finish(keep);
    return lines;
}

void CheckLines(const TLines& lines) {
    Require(!lines.empty(), "a log gave no line");
    for (const std::string& line : lines) {
        Require(line.find_first_of(std::string_view("\r\n\x1a", 3)) == std::string::npos,
                "a cut line holds CR, LF or Ctrl-Z");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TFuzzInput input;
    if (!ParseFuzzInput(data, size, input)) {
        return -1;
    }
    for (const std::string_view log : input.Logs) {
        const TLines lines = CutLog(log);
        CheckLines(lines);
        Require(CutInChunks(log, input.ChunkSeed) == lines, "chunks changed the lines");
    }
    const TParticipantTable table =
        ScanLogs(input.Logs, input.Options, std::vector<bool>(input.Logs.size(), input.EdiNames));
    CheckTable(table, input.Options);
    const TLines list = ListLines(table, input.Options);
    for (std::size_t row = 0; row < list.size(); ++row) {
        const TParticipant& participant = table.Rows[row];
        Require(list[row].starts_with(input.Options.Utf8 ? participant.Fields[colCallSign]
                                                         : PlainValue(participant, colCallSign)),
                "a list line does not start with its call sign");
    }
    CheckListLines(list, table, input.Options);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineCutter.h"
#include "LogFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using TLines = std::vector<std::string>;

// The lines of a log that arrives in the given chunks, read the way a run reads a log file.
TLines Cut(const std::vector<std::string_view>& chunks) {
    // Gathers copies, since a line is handed over as a view and the list outlives the call.
    TLines lines;
    auto onLine = [&](std::string_view line) { lines.emplace_back(line); };
    TLineCutter cutter;
    for (const std::string_view chunk : chunks) {
        // Feed answers false once Ctrl-Z has ended the log. Finish is skipped then, so the line
        // before the Ctrl-Z must already have come from Feed: "A\x1A" gives {"A"} on this path.
        if (!cutter.Feed(chunk, onLine)) {
            return lines;
        }
    }
    // Hands over a last line that has no line end. After "A\r\n" it adds nothing, yet a log
    // without a single byte still gives one empty line.
    cutter.Finish(onLine);
    return lines;
}

struct TCutCase {
    std::string_view Bytes;
    TLines Expected;
};

// CR followed by LF is one line end, but LF followed by CR is two: "A\n\rB" has an empty line in
// the middle. In "A\r\r\nB" the first CR ends A and the CR LF pair ends an empty line. Literals
// are broken after \x1A because a following B, C or A would be read as part of the hex escape. The
// last row holds a zero byte, so its length is given: 12 bytes, 10 of them before the CR LF.
const TCutCase CutCases[] = {
    {"", {""}},
    {"A", {"A"}},
    {"A\r\nB\r\n", {"A", "B"}},
    {"A\nB\n", {"A", "B"}},
    {"A\rB\r", {"A", "B"}},
    {"A\r\nB", {"A", "B"}},
    {"A\r\n\r\nB", {"A", "", "B"}},
    {"A\n\rB", {"A", "", "B"}},
    {"A\r\r\nB", {"A", "", "B"}},
    {"A\n\nB", {"A", "", "B"}},
    {"\r\n", {""}},
    {"\n", {""}},
    {"\r\n\r\n", {"", ""}},
    {"A\x1A"
     "B\r\nC",
     {"A"}},
    {"A\r\n\x1A"
     "B",
     {"A"}},
    {"A\r\n\r\n\x1A", {"A", ""}},
    {"A\r\x1A\nB", {"A"}},
    {"\x1A", {""}},
    {"\x1A"
     "A\r\n",
     {""}},
    {std::string_view("A\tB\0\x01\x7f\x80\xff C\r\n", 12),
     {std::string("A\tB\0\x01\x7f\x80\xff C", 10)}},
};

} // namespace

TEST(LineCutter, CutsAtCrAtLfAndAtCrLfAndStopsAtCtrlZ) {
    for (const auto& c : CutCases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.Bytes)));
        EXPECT_EQ(Cut({c.Bytes}), c.Expected);
    }
}

TEST(LineCutter, GivesTheSameLinesWhereverTheChunksSplitTheBytes) {
    for (const auto& c : CutCases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.Bytes)));
        // The ends are included, so one half may be empty. Splitting "A\r\nB" at 2 puts the CR and
        // its LF in different chunks, and they must still count as one line end.
        for (std::size_t split = 0; split <= c.Bytes.size(); ++split) {
            SCOPED_TRACE("split at " + std::to_string(split));
            EXPECT_EQ(Cut({c.Bytes.substr(0, split), c.Bytes.substr(split)}), c.Expected);
            // An empty chunk must neither end a line nor make the cutter forget a CR it has just
            // seen.
            EXPECT_EQ(Cut({c.Bytes.substr(0, split), "", c.Bytes.substr(split), ""}), c.Expected);
        }
        // One byte to a chunk. The empty row gives no chunks, so there Finish alone has to produce
        // the empty line.
        std::vector<std::string_view> bytes;
        for (std::size_t i = 0; i < c.Bytes.size(); ++i) {
            bytes.push_back(c.Bytes.substr(i, 1));
        }
        EXPECT_EQ(Cut(bytes), c.Expected);
    }
}

TEST(LineCutter, PassesNothingOnceCtrlZHasEndedTheLog) {
    TLines lines;
    auto onLine = [&](std::string_view line) { lines.emplace_back(line); };
    TLineCutter cutter;
    EXPECT_FALSE(cutter.Feed("A\x1A", onLine));
    // The end is remembered: a later chunk is refused too, and its B never reaches onLine.
    EXPECT_FALSE(cutter.Feed("B\r\n", onLine));
    // Unlike Cut, this calls Finish after the refusal, to show that it adds no second or empty
    // line.
    cutter.Finish(onLine);
    EXPECT_EQ(lines, TLines{"A"});
}

TEST(ReadLogLines, ReadsLinesLongerThanItsBufferAndLineEndsAcrossItsEdge) {
    TTempFolder folder;
    struct TFileCase {
        std::string Bytes;
        TLines Expected;
    };
    const std::string oneBuffer(LogReadBufferSize, 'x');
    const std::string xLong(3 * LogReadBufferSize + 5, 'x');
    // In order: nothing; CR as the buffer's last byte with LF in the next read; a full buffer
    // before the CR; a CR LF that ends just at the edge with another after it; a line over several
    // reads; and Ctrl-Z as the buffer's last byte, where the C of the next read must not become a
    // line.
    const TFileCase cases[] = {
        {"", {""}},
        {oneBuffer.substr(1) + "\r\nB", {oneBuffer.substr(1), "B"}},
        {oneBuffer + "\r\nB", {oneBuffer, "B"}},
        {oneBuffer.substr(2) + "\r\n\r\nB", {oneBuffer.substr(2), "", "B"}},
        {xLong + "\nB\x1A"
                 "C",
         {xLong, "B"}},
        {oneBuffer.substr(1) + "\x1A"
                               "C",
         {oneBuffer.substr(1)}},
    };
    // Shared by the cases, so bytes left from a longer log must not show up in a shorter one.
    std::vector<char> buffer(LogReadBufferSize);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes.size());
        folder.Write("a.log", c.Bytes);
        TLines lines;
        ReadLogLines(folder / "a.log", buffer,
                     [&](std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(lines, c.Expected);
    }
}

// A short read ends the log: logs of sizes on and around the buffer's, a whole number of buffers
// among them, give the same lines as cutting their bytes in one piece.
TEST(ReadLogLines, FindsTheEndOfLogsOfEverySizeAroundItsBuffer) {
    std::string bytes;
    // Grows past the largest size used below, because substr would quietly give a shorter log if
    // the text ran out.
    while (bytes.size() < 2 * LogReadBufferSize + 1) {
        bytes += "QSO: 14000 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n";
    }
    TTempFolder folder;
    std::vector<char> buffer(LogReadBufferSize);
    // A log of exactly one buffer fills the first read, so only a second read of nothing shows its
    // end.
    for (const std::size_t size : {std::size_t{1}, LogReadBufferSize - 1, LogReadBufferSize,
                                   LogReadBufferSize + 1, 2 * LogReadBufferSize}) {
        SCOPED_TRACE(size);
        const std::string_view log = std::string_view(bytes).substr(0, size);
        folder.Write("a.log", log);
        TLines lines;
        ReadLogLines(folder / "a.log", buffer,
                     [&](std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(lines, Cut({log}));
    }
}

// Only a line's first LineScanLimit bytes are passed on; the rest of it is skipped to its line end
// (a Ctrl-Z in it still ends the log), and the lines after it come whole.
TEST(LineCutter, PassesOnlyTheFirstMebibyteOfALongLine) {
    constexpr std::size_t limit = LineScanLimit;
    // Stops the test if the limit changes, as the test's name and the chunk arithmetic below rest
    // on it.
    ASSERT_EQ(limit, 1048576u);
    // The tag takes 5 bytes, so head is exactly as long as the limit.
    const std::string head = "QSO: " + std::string(limit - 5, 'x');
    const struct {
        const char* Name;
        std::string Bytes;
        TLines Expected;
        bool Cut;
    } cases[] = {
        {"a line of the limit", head + "\r\nB", {head, "B"}, false},
        {"one byte over", head + "y\r\nB", {head, "B"}, true},
        {"far over", head + std::string(3 * limit, 'y') + "\nB", {head, "B"}, true},
        {"over without a line end", head + "yy", {head}, true},
        {"Ctrl-Z in the skipped part", head + "yy\x1A\r\nB", {head}, true},
        {"short lines only", "A\r\nB", {"A", "B"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string_view bytes = c.Bytes;
        // Whole, split inside the kept part, right at the limit and inside the skipped part, and
        // in the chunks a log file is read in.
        std::vector<std::vector<std::string_view>> feeds = {{bytes}};
        for (const std::size_t split : {std::size_t{3}, limit, limit + 1}) {
            // The short row has 4 bytes: it is split at 3 only, as substr throws when it starts
            // past the end.
            if (split < bytes.size()) {
                feeds.push_back({bytes.substr(0, split), bytes.substr(split)});
            }
        }
        std::vector<std::string_view> chunks;
        // The limit is 16 of these chunks, so the kept part ends right on a chunk edge.
        for (std::size_t at = 0; at < bytes.size(); at += 65536) {
            chunks.push_back(bytes.substr(at, 65536));
        }
        feeds.push_back(chunks);
        for (const auto& feed : feeds) {
            SCOPED_TRACE(feed.size());
            TLines lines;
            auto onLine = [&](std::string_view line) { lines.emplace_back(line); };
            // Cut is not used here because the cutter itself is asked afterwards whether it cut a
            // line.
            TLineCutter cutter;
            for (const std::string_view chunk : feed) {
                if (!cutter.Feed(chunk, onLine)) {
                    break;
                }
            }
            cutter.Finish(onLine);
            // Compared without printing: the lines are a mebibyte long.
            EXPECT_TRUE(lines == c.Expected) << lines.size() << " lines";
            EXPECT_EQ(cutter.CutALine(), c.Cut);
        }
    }
}

TEST(ReadLogLines, TellsWhetherALineWasCut) {
    TTempFolder folder;
    folder.Write("short.log", "CALLSIGN: Q1AA\r\n");
    // One byte over the limit and no line end, so the cut must be noticed even in a log's last
    // line.
    folder.Write("long.log", "CALLSIGN: Q1AA\r\n" + std::string(LineScanLimit + 1, 'x'));
    auto ignore = [](std::string_view) {};
    std::vector<char> buffer(LogReadBufferSize);
    EXPECT_FALSE(ReadLogLines(folder / "short.log", buffer, ignore).LineCut);
    EXPECT_TRUE(ReadLogLines(folder / "long.log", buffer, ignore).LineCut);
}

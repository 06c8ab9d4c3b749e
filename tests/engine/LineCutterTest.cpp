#include "LineCutter.h"
#include "LogFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TLines = std::vector<std::string>;

// The lines of the log when its bytes arrive in the given chunks.
TLines CutInChunks(const std::vector<std::string_view>& chunks) {
    TLines lines;
    auto collect = [&](std::string_view line) { lines.emplace_back(line); };
    TLineCutter cutter;
    for (const auto chunk : chunks) {
        if (!cutter.Feed(chunk, collect)) {
            return lines;
        }
    }
    cutter.Finish(collect);
    return lines;
}

} // namespace

// Each log cut whole, split in two at every byte, and fed one byte at a time: a line end, a CR LF
// pair or a Ctrl-Z on the edge of a chunk must not change the lines.
TEST(LineCutter, GivesTheSameLinesWhereverTheChunksEnd) {
    const struct {
        std::string Bytes;
        TLines Lines;
    } cases[] = {
        {"", {""}},
        {"\r\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\r", {"a", ""}},
        {"a\n\n", {"a", ""}},
        {"a\x1a"
         "b\r\n",
         {"a"}},
        {"a\r\n\x1a"
         "b",
         {"a"}},
        {"\x1a", {""}},
        {"CALLSIGN: Q1AA\r\nQSO: 1\nQSO: 2\rEND-OF-LOG:",
         {"CALLSIGN: Q1AA", "QSO: 1", "QSO: 2", "END-OF-LOG:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Bytes));
        const std::string_view bytes = c.Bytes;
        EXPECT_EQ(CutInChunks({bytes}), c.Lines);
        for (std::size_t split = 0; split <= bytes.size(); ++split) {
            SCOPED_TRACE(split);
            EXPECT_EQ(CutInChunks({bytes.substr(0, split), bytes.substr(split)}), c.Lines);
        }
        std::vector<std::string_view> single;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            single.push_back(bytes.substr(i, 1));
        }
        EXPECT_EQ(CutInChunks(single), c.Lines);
    }
}

// A log longer than the read buffer: a CR LF pair split by the buffer's edge is one line end, and
// a line across the next edge arrives whole.
TEST(LineCutter, ReadsALogAcrossTheReadBuffer) {
    constexpr std::size_t BufferSize = 64 * 1024;
    std::string log = "CALLSIGN: Q1AA";
    log.append(BufferSize - 1 - log.size(), 'x');
    log += "\r\n";
    TLines expected = {log.substr(0, BufferSize - 1)};
    const std::string qso = "QSO: 14000 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001";
    while (log.size() < 2 * BufferSize + 3 * qso.size()) {
        log += qso + "\n";
        expected.push_back(qso);
    }
    log += "END-OF-LOG:";
    expected.push_back("END-OF-LOG:");
    TTempFolder folder;
    folder.Write("q1aa.log", log);

    TLines lines;
    ReadLogLines(folder / "q1aa.log", [&](std::string_view line) { lines.emplace_back(line); });

    EXPECT_EQ(lines, expected);
}

// The end of a log is found by a short read: logs of sizes on and around the buffer's give the
// same lines as cutting their bytes whole.
TEST(LineCutter, ReadsLogsOfEverySizeAroundTheReadBuffer) {
    constexpr std::size_t BufferSize = 64 * 1024;
    std::string bytes;
    while (bytes.size() < 2 * BufferSize + 1) {
        bytes += "QSO: 14000 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n";
    }
    TTempFolder folder;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, BufferSize - 1, BufferSize,
                                   BufferSize + 1, 2 * BufferSize}) {
        SCOPED_TRACE(size);
        const std::string_view log = std::string_view(bytes).substr(0, size);
        folder.Write("q1aa.log", log);
        TLines lines;
        ReadLogLines(folder / "q1aa.log", [&](std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(lines, CutInChunks({log}));
    }
}

// Logs whose bytes are not what a logger writes: binary files, a huge line, a cut-off end. Each
// still gives its row, with the bytes it holds copied through.

#include "BadInput.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace std::string_literals;

std::string RandomBytes(std::size_t size) {
    std::mt19937 random(2026);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

std::string Utf16(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

TEST(BadLogContent, BinaryFilesNamedLogGiveTheirRows) {
    const struct {
        const char* Name;
        std::string Bytes;
        std::string List;
    } cases[] = {
        {"nul-and-high-bytes",
         "\0\0\xFF\xFE"
         "CALLSIGN: Q1\0AA\r\n\x80\x81 \0\r\n"s,
         "Q1\0AA  \r\n"s},
        {"only-nul-bytes", std::string(4096, '\0'), "   \r\n"},
        {"utf-16-log", Utf16("CALLSIGN: Q1AA\r\nQSO: 1\r\n"), "   \r\n"},
        {"random-bytes", RandomBytes(256 * 1024), "   \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder folder;
        folder.Write("x.log", c.Bytes);
        TRecordingHost host(folder.Path(), CallSignOnly());

        RunList(host);

        EXPECT_EQ(ReadFileBytes(host.ListFile()), c.List);
        EXPECT_EQ(host.Informations.at(0).substr(host.Informations[0].rfind('\n') + 1),
                  "Sprawdzono 1 logów.");
    }
}

TEST(BadLogContent, OneHundredMegabyteLineWithoutLineEndIsReadWhole) {
    TTempFolder folder;
    std::string log(100 * 1024 * 1024, 'x');
    log += "CALLSIGN: Q1AA";
    folder.Write("huge.log", log);
    log.clear();
    log.shrink_to_fit();
    TRecordingHost host(folder.Path(), CallSignOnly());

    RunList(host);

    // The tag stands at the end of the one line, so the row shows the whole line was read.
    EXPECT_EQ(ReadFileBytes(host.ListFile()), "Q1AA  \r\n");
}

TEST(BadLogContent, LogCutOffMidLineKeepsItsLastLine) {
    const std::string start = "CALLSIGN: Q1AA\r\nCATEGORY: SINGLE-OP\r\nQSO: 1\r\n";
    const struct {
        const char* Name;
        std::string Bytes;
        std::string Row;
    } cases[] = {
        // Fields: call sign, category and its separator, QSO count and its separator.
        {"inside-a-qso-line", start + "QSO: 14000 CW 20",
         "Q1AA  "
         "SINGLE-OP    "
         "   2  "},
        {"between-cr-and-lf", start.substr(0, start.size() - 1),
         "Q1AA  "
         "SINGLE-OP    "
         "   1  "},
        {"inside-a-value", "CATEGORY: SINGLE-OP\r\nCALLSIGN: Q1",
         "Q1  "
         "SINGLE-OP    "
         "      "},
        {"inside-a-tag", "CALLSIGN: Q1AA\r\nCATEG",
         "Q1AA  "
         "     "
         "      "},
        {"right-after-a-tag", "CALLSIGN: Q1AA\r\nCATEGORY:",
         "Q1AA  "
         "     "
         "      "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder folder;
        folder.Write("cut.log", c.Bytes);
        TListOptions options;
        options.QsoCount = true;
        TRecordingHost host(folder.Path(), options);

        RunList(host);

        EXPECT_EQ(ReadFileBytes(host.ListFile()), c.Row + "\r\n");
    }
}

} // namespace

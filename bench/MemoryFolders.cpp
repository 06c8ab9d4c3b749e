// SPDX-License-Identifier: GPL-3.0-or-later

#include "MemoryFolders.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

namespace {

// One log written line by line, so that a log of gigabytes never stands in memory whole.
class TLogWriter {
public:
    // The header goes out here and the closing line in the destructor, so a log is complete only
    // when its writer leaves scope. Written is kept by reference and must outlive the writer.
    TLogWriter(const std::filesystem::path& file, const std::string& call, TContestWritten& written)
        : Out(file, std::ios::binary), Written(written) {
        Put("START-OF-LOG: 3.0\r\nCONTEST: QSO-PARTY\r\nCALLSIGN: " + call + "\r\n");
    }
    ~TLogWriter() { Put("END-OF-LOG:\r\n"); }
    TLogWriter(const TLogWriter&) = delete;
    TLogWriter& operator=(const TLogWriter&) = delete;

    void Qso(const std::string& line) {
        Put(line);
        Put("\r\n");
        ++Written.QsoLines;
    }

private:
    // All output passes through here, which keeps Bytes in step with what is put into the stream.
    void Put(const std::string& text) {
        Out << text;
        Written.Bytes += text.size();
    }

    std::ofstream Out;
    TContestWritten& Written;
};

// The hours run from 07 to 10 and then start over: minute 239 is 1059, minute 240 is 0700 again.
std::string QsoLine(int minute, const std::string& own, unsigned sent, const std::string& partner,
                    unsigned received) {
    char line[128];
    std::snprintf(line, sizeof line, "QSO: 3512 CW 2026-03-01 %02d%02d %s 599 %03u %s 599 %03u",
                  7 + minute / 60 % 4, minute % 60, own.c_str(), sent, partner.c_str(), received);
    return line;
}

// A call of no log: Q, a digit, three letters.
std::string Worked(std::uint32_t n) {
    // The letters come lowest first: 275 gives "Q5BBA". Always five characters, so never the
    // four-character calls that own these logs.
    std::string call = "Q" + std::to_string(n % 10);
    for (n /= 10; call.size() < 5; n /= 26) {
        call += static_cast<char>('A' + n % 26);
    }
    return call;
}

// One log of 10 M lines, each with a station that sent no log.
void WriteOneLog(const std::filesystem::path& folder, std::uint64_t seed,
                 TContestWritten& written) {
    std::mt19937_64 random(seed);
    TLogWriter log(folder / "q1zz.log", "Q1ZZ", written);
    for (unsigned i = 0; i < 10'000'000; ++i) {
        // The calls are drawn from 100,000, so each is worked about 100 times over the log.
        log.Qso(QsoLine(static_cast<int>(i % 240), "Q1ZZ", i % 1000 + 1,
                        Worked(static_cast<std::uint32_t>(random() % 100'000)),
                        static_cast<unsigned>(random() % 999 + 1)));
    }
}

void WriteIdentical(const std::filesystem::path& folder, TContestWritten& written) {
    TLogWriter log(folder / "q1zz.log", "Q1ZZ", written);
    // Built once, since every line has to be the same to the byte.
    const std::string line = QsoLine(0, "Q1ZZ", 1, "Q2YY", 1);
    for (unsigned i = 0; i < 1'000'000; ++i) {
        log.Qso(line);
    }
}

// Two logs of 150 lines that work each other, each line 1 MiB: its QSO, then a field of letters.
void WriteLongLines(const std::filesystem::path& folder, TContestWritten& written) {
    const std::string calls[] = {"Q1ZZ", "Q2YY"};
    for (int side = 0; side < 2; ++side) {
        // One writer for each side, so the first log is closed before the second is opened.
        TLogWriter log(folder / (calls[side] + ".log"), calls[side], written);
        for (unsigned i = 0; i < 150; ++i) {
            // The number received is one above what the other log sent: for i = 0 one side sends
            // 001 and the other notes 002, so the two logs disagree on every QSO.
            std::string line =
                QsoLine(static_cast<int>(i), calls[side], i + 1, calls[1 - side], i + 2) + " ";
            // Pads to 1,048,576 characters, not counting the CR LF that Qso adds.
            line.resize(std::size_t{1} << 20, 'X');
            log.Qso(line);
        }
    }
}

} // namespace

// Built on the first call and kept to the program's end, so the reference stays valid. Each name
// must match one that WriteMemoryFolder compares with, as a name it doesn't know makes it throw.
const std::vector<TMemoryShape>& MemoryShapes() {
    static const std::vector<TMemoryShape> shapes = {
        {"10M-1000", "10 M lines in 1,000 logs"}, {"10M-1", "10 M lines in one log"},
        {"5M-2", "2 logs x 5 M lines"},           {"1M-same", "1,000,000 identical lines"},
        {"300-long", "300 QSO lines of 1 MiB"},
    };
    return shapes;
}

TContestWritten WriteMemoryFolder(const std::filesystem::path& folder, const std::string& shape,
                                  std::uint64_t seed) {
    if (shape == "10M-1000") {
        return WriteContestFolder(folder, {1'000, 10'000}, seed);
    }
    if (shape == "5M-2") {
        // With two logs, the extra fifth rounds down to no station (2 / 5 = 0), so the two work
        // only each other.
        return WriteContestFolder(folder, {2, 5'000'000}, seed);
    }
    std::filesystem::create_directories(folder);
    TContestWritten written;
    if (shape == "10M-1") {
        WriteOneLog(folder, seed, written);
    } else if (shape == "1M-same") {
        // This shape and the long lines draw nothing at random, so the seed doesn't affect them.
        WriteIdentical(folder, written);
    } else if (shape == "300-long") {
        WriteLongLines(folder, written);
    } else {
        throw std::invalid_argument("no memory shape " + shape);
    }
    return written;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckFolder.h"
#include "LogFile.h"
#include "TempFolder.h"
#include "TextHelpers.h"
#include "crosscheck/EntrantReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text in UTF-16, little endian, with its byte-order mark; the text is ASCII.
std::string Utf16Le(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        // The low byte comes first, so Q becomes 51 00. Appending single characters keeps the zero
        // bytes, at which a C string would end.
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

} // namespace

// A log saved as UTF-16 is read as the run reads it, decoded: its QSOs confirm and are confirmed,
// and its report quotes its lines as text.
TEST(Utf16Log, ItsQsosAreCheckedAsAnyOthers) {
    const TTempFolder folder;
    folder.Write("q1aa.log", Utf16Le("START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                                     "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 004\r\n"
                                     "QSO: 14025 CW 2026-03-01 0710 Q1AA 599 002 Q3CC 599 009\r\n"
                                     "END-OF-LOG:\r\n"));
    folder.Write("q2bb.log", "CALLSIGN: Q2BB\r\n"
                             "QSO: 14025 CW 2026-03-01 0700 Q2BB 599 004 Q1AA 599 001\r\n");
    const std::vector<std::string> names = {"q1aa.log", "q2bb.log"};
    std::vector<char> buffer(LogReadBufferSize);
    // One reader serves both passes, the check and the later quoting, so both see the log decoded
    // in the same way. They share one buffer, so reads must follow one another and never overlap.
    const auto readLog = [&](std::size_t log, const std::function<void(std::string_view)>& onLine) {
        return ReadLogLines(folder / names[log], buffer, onLine);
    };
    TCheckInput input;
    for (std::size_t log = 0; log < names.size(); ++log) {
        TLogQsos qsos;
        std::string call;
        const TLogLinesRead read = readLog(log, [&](std::string_view line) {
            if (line.starts_with("CALLSIGN:")) {
                // The call is kept as a string of its own because it is needed after the read has
                // ended.
                call = RemoveAllSpaces(ValueAfterColon(line));
            }
            qsos.Take(line);
        });
        input.AddLog(names[log], call, qsos, read.CodePage);
    }
    const TCheckResult result = CrossCheck(input, {});
    // The 0700 QSO has its mirror in the other log, with 001 and 004 swapped. Q3CC sent no log and
    // no one else worked it, so that QSO is unique.
    EXPECT_EQ(Statuses(input, result, 0), (std::vector<std::string>{"potwierdzone", "unikalny"}));
    EXPECT_EQ(Statuses(input, result, 1), std::vector<std::string>{"potwierdzone"});
    // The lines to quote are fetched by reading the logs a second time.
    const TReportLines lines = GatherReportLines(
        input, ReportedQsos(input, result),
        [&](std::size_t log, const std::function<void(std::string_view)>& onLine) {
            readLog(log, onLine);
        });
    const std::string report = EntrantReport(input, result, 0, lines, false);
    EXPECT_NE(report.find("Unikalne (1):\r\n"
                          "linia 4: QSO: 14025 CW 2026-03-01 0710 Q1AA 599 002 Q3CC 599 009\r\n"),
              std::string::npos)
        << report;
}

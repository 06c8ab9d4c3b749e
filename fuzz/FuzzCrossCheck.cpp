// SPDX-License-Identifier: GPL-3.0-or-later

// Checks fuzzed logs (Cabrillo or EDI) against each other and writes the check's texts. Every pair
// must be made both ways, only between two logs' QSOs on one band, on several threads as on one,
// and every text must be made.

#include "CheckOptions.h"
#include "EdiLines.h"
#include "FuzzInput.h"
#include "InMemoryList.h"
#include "ListInvariants.h"
#include "TextHelpers.h"
#include "crosscheck/CheckTexts.h"
#include "crosscheck/CrossCheck.h"
#include "crosscheck/EntrantReport.h"
#include "crosscheck/QsoRows.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The check's options from the seed byte: the window, --repeat and --any-mode.
TCheckOptions OptionsOf(std::uint8_t seed) {
    TCheckOptions options;
    // One byte drives all three options, so a saved input replays the same check. Seed 197 (0xC5)
    // gives a window of 197 % 61 = 14 minutes, a repeat of 197 % 31 = 11 because bit 0x40 is set,
    // and AnyMode because bit 0x80 is set.
    options.WindowMinutes = seed % 61;
    if ((seed & 0x40) != 0) {
        options.RepeatMinutes = seed % 31;
    }
    options.AnyMode = (seed & 0x80) != 0;
    return options;
}

// The logs' lines that the reports quote, by their QSOs.
class TLinesInMemory : public TQuotedLines {
public:
    TLinesInMemory(const std::vector<std::vector<std::string>>& logs, const TCheckInput& input)
        : Logs(logs), Input(input) {}
    std::string_view Line(std::uint32_t qso) override {
        const TQso& line = Input.Qsos()[qso];
        return Logs[line.Log][line.Line - 1];
    }

private:
    const std::vector<std::vector<std::string>>& Logs;
    const TCheckInput& Input;
};

// Both arguments number the QSOs alike: index q in the result is index q in the input it was made
// from.
void CheckPairs(const TCheckInput& input, const TCheckResult& result) {
    for (std::uint32_t q = 0; q < result.Qsos.size(); ++q) {
        const std::uint32_t other = result.Qsos[q].Other;
        // NoId marks a QSO without a partner and must be skipped before Other serves as an index.
        if (other == NoId) {
            continue;
        }
        // This also rules out sharing a partner: if QSOs 3 and 5 both named 8, QSO 8 could name
        // only one of them back and the other would fail here.
        Require(result.Qsos[other].Other == q, "a pair made one way only");
        Require(input.Qsos()[q].Log != input.Qsos()[other].Log, "a pair within one log");
        Require(input.Qsos()[q].Band == input.Qsos()[other].Band, "a pair across bands");
        Require(input.Qsos()[q].Readable() && input.Qsos()[other].Readable(),
                "a pair with an unreadable line");
    }
}

void CheckSameOnThreads(const TCheckResult& one, const TCheckResult& many) {
    for (std::uint32_t q = 0; q < one.Qsos.size(); ++q) {
        Require(one.Qsos[q].Status == many.Qsos[q].Status &&
                    one.Qsos[q].Other == many.Qsos[q].Other &&
                    one.Qsos[q].Flags == many.Qsos[q].Flags,
                "another verdict on several threads");
    }
    for (std::size_t log = 0; log < one.Logs.size(); ++log) {
        Require(one.Logs[log].Offset == many.Logs[log].Offset &&
                    one.Logs[log].WholeClock == many.Logs[log].WholeClock,
                "another clock offset on several threads");
    }
    Require(one.NearestOfNotInLog == many.NearestOfNotInLog,
            "another nearest QSO on several threads");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TFuzzInput fuzz;
    if (!ParseFuzzInput(data, size, fuzz)) {
        return -1;
    }
    std::vector<std::vector<std::string>> logs;
    TCheckInput input;
    for (std::size_t i = 0; i < fuzz.Logs.size(); ++i) {
        logs.push_back(CutLog(fuzz.Logs[i]));
        TLogQsos qsos(fuzz.EdiNames);
        std::string call;
        for (const std::string& line : logs.back()) {
            // A Cabrillo log's call, or an EDI log's.
            if (line.starts_with("CALLSIGN:")) {
                call = RemoveAllSpaces(ValueAfterColon(line));
            } else if (const TEdiHeaderValue value = EdiHeaderValue(line);
                       IsEdiKey(value, "PCall")) {
                call = RemoveAllSpaces(value.Value);
            }
            qsos.Take(line);
        }
        const std::size_t added = input.Logs().size();
        input.AddLog("log" + std::to_string(i) + (fuzz.EdiNames ? ".edi" : ".log"), call, qsos);
        // A file with no call and no QSO line is no log of the check: the lines stay by its logs.
        if (input.Logs().size() == added) {
            logs.pop_back();
        }
    }
    input.Finish();
    const TCheckResult result = CrossCheck(input, OptionsOf(fuzz.ChunkSeed));
    CheckPairs(input, result);
    CheckSameOnThreads(result, CrossCheck(input, OptionsOf(fuzz.ChunkSeed), 3));
    TLinesInMemory lines(logs, input);
    Require(!CheckTable(input, result).empty(), "no table");
    Require(!CheckParagraph(SummaryOf(input, result)).empty(), "no paragraph");
    for (std::size_t log = 0; log < input.Logs().size(); ++log) {
        if (result.Logs[log].Checked) {
            Require(!EntrantReport(input, result, log, lines).empty(), "no report");
        }
    }
    for (std::uint32_t q = 0; q < result.Qsos.size(); ++q) {
        Require(!QsoRow(input, result, q).Status.empty(), "a row without a status");
    }
    return 0;
}

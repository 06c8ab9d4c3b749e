// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckFolder.h"

#include "FolderListing.h"
#include "crosscheck/CheckTexts.h"
#include "crosscheck/QsoLine.h"

#include <gtest/gtest.h>

#include <algorithm>

// Lets tests state a folder of logs in memory and read the check's verdicts back as words.
// CheckInputOf feeds a log's lines through a TLogQsos of its own, adds that to the input, and
// calls Finish once after the last log, before the input is handed out. EdiLog, Record and Qso
// write sample lines; Statuses, Flags and OtherOf turn a log's number into its run of QSOs in the
// folder-wide arrays.
TCheckInput CheckInputOf(const std::vector<TTestLog>& logs) {
    TCheckInput input;
    for (const TTestLog& log : logs) {
        TLogQsos qsos(IsEdiFileName(log.File));
        for (const std::string& line : log.Lines) {
            qsos.Take(line);
        }
        input.AddLog(log.File, log.CallSign, qsos);
    }
    input.Finish();
    return input;
}

namespace {

// Keeps references, not copies: the logs and the input must both outlive this object.
class TLinesInMemory : public TQuotedLines {
public:
    TLinesInMemory(const std::vector<TTestLog>& logs, const TCheckInput& input)
        : Logs(logs), Input(input) {}
    std::string_view Line(std::uint32_t qso) override {
        // By its file: a file with no call and no QSO line is no log of the input.
        const TQso& line = Input.Qsos()[qso];
        const auto log = std::find_if(Logs.begin(), Logs.end(), [&](const TTestLog& l) {
            return l.File == Input.Logs()[line.Log].File;
        });
        return log->Lines[line.Line - 1];
    }

private:
    const std::vector<TTestLog>& Logs;
    const TCheckInput& Input;
};

} // namespace

std::unique_ptr<TQuotedLines> QuotedLinesOf(const std::vector<TTestLog>& logs,
                                            const TCheckInput& input) {
    return std::make_unique<TLinesInMemory>(logs, input);
}

std::string JoinedTokens(std::span<const std::string_view> tokens) {
    std::string text;
    for (const std::string_view token : tokens) {
        if (!text.empty()) {
            text += ' ';
        }
        text += token;
    }
    return text;
}

TTestLog EdiLog(std::string file, std::string_view call, std::string_view band,
                const std::vector<std::string>& records, const std::vector<std::string>& header) {
    TTestLog log{std::move(file),
                 std::string(call),
                 {"[REG1TEST;1]", "PCall=" + std::string(call), "PBand=" + std::string(band)}};
    log.Lines.insert(log.Lines.end(), header.begin(), header.end());
    log.Lines.push_back("[QSORecords;" + std::to_string(records.size()) + "]");
    log.Lines.insert(log.Lines.end(), records.begin(), records.end());
    return log;
}

std::string Record(std::string_view time, std::string_view partner, std::string_view exchanges,
                   std::string_view mode) {
    // The exchanges must bring six fields, empty ones included, or the fields after them shift;
    // the default "59;001;59;001;;" ends in two empty ones.
    return "260301;" + std::string(time) + ";" + std::string(partner) + ";" + std::string(mode) +
           ";" + std::string(exchanges) + ";2;;;;";
}

std::string Qso(std::string_view time, std::string_view own, std::string_view partner,
                std::string_view frequencyAndMode, std::string_view date) {
    // Both exchanges are the same, so the lines of two sides agree in them and a test can vary the
    // call, time, band or mode alone.
    return "QSO: " + std::string(frequencyAndMode) + " " + std::string(date) + " " +
           std::string(time) + " " + std::string(own) + " 599 001 " + std::string(partner) +
           " 599 001";
}

std::vector<std::string> Statuses(const TCheckInput& input, const TCheckResult& result,
                                  std::size_t log) {
    std::vector<std::string> statuses;
    const TCheckLog& checked = input.Logs()[log];
    // First and Count mark the log's run in the input, and the result's QSOs go by the same
    // numbers. A log without QSO lines gives an empty list.
    for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
        statuses.emplace_back(StatusText(result.Qsos[q].Status));
    }
    return statuses;
}

std::vector<std::string> Flags(const TCheckInput& input, const TCheckResult& result,
                               std::size_t log) {
    std::vector<std::string> flags;
    const TCheckLog& checked = input.Logs()[log];
    for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
        flags.push_back(FlagsText(result.Qsos[q].Flags));
    }
    return flags;
}

std::string OtherOf(const TCheckInput& input, const TCheckResult& result, std::size_t log,
                    std::size_t i) {
    // i counts the log's QSO lines from 0, while Other is a number in the whole folder, so it may
    // lie in another log. It is compared with NoId before it is used as an index.
    const std::uint32_t other = result.Qsos[input.Logs()[log].First + i].Other;
    if (other == NoId) {
        return {};
    }
    const TQso& qso = input.Qsos()[other];
    return input.Logs()[qso.Log].File + ":" + std::to_string(qso.Line);
}

void ExpectSameVerdicts(const TCheckResult& expected, const TCheckResult& actual) {
    // A failed ASSERT leaves this function, so the loop never reads past the shorter list; the
    // EXPECTs go on and report every difference, with the trace naming the QSO.
    ASSERT_EQ(expected.Qsos.size(), actual.Qsos.size());
    for (std::size_t q = 0; q < expected.Qsos.size(); ++q) {
        SCOPED_TRACE(testing::Message() << "QSO " << q);
        EXPECT_EQ(expected.Qsos[q].Status, actual.Qsos[q].Status);
        EXPECT_EQ(expected.Qsos[q].Other, actual.Qsos[q].Other);
        EXPECT_EQ(expected.Qsos[q].Flags, actual.Qsos[q].Flags);
    }
    ASSERT_EQ(expected.Logs.size(), actual.Logs.size());
    for (std::size_t log = 0; log < expected.Logs.size(); ++log) {
        SCOPED_TRACE(testing::Message() << "log " << log);
        EXPECT_EQ(expected.Logs[log].Checked, actual.Logs[log].Checked);
        EXPECT_EQ(expected.Logs[log].Offset, actual.Logs[log].Offset);
        EXPECT_EQ(expected.Logs[log].WholeClock, actual.Logs[log].WholeClock);
    }
    EXPECT_EQ(expected.UncheckedCopies, actual.UncheckedCopies);
    EXPECT_EQ(expected.NearestOfNotInLog, actual.NearestOfNotInLog);
}

std::int32_t March1(std::string_view time) {
    // The time must be one MinuteOf can read, since its result is dereferenced at once; "0700"
    // gives 29539140.
    return *MinuteOf("2026-03-01", time);
}

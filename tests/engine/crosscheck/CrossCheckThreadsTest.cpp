// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckFolder.h"
#include "ContestWithErrors.h"

#include "ParallelTasks.h"
#include "crosscheck/CheckTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// Holds the multi-threaded ways of gathering and cross-checking logs against the single-threaded
// ones. The first test builds a TCheckInput by hand, in the order Take, Share, AddLog, Finish, and
// compares it with what CheckInputOf makes of the same logs. The second runs CrossCheck over one
// input with several job counts, then makes sure that the contest gives rise to the listed
// statuses, as equal results say nothing of a status that does not occur.
TEST(CheckInput, GatheredOnManyThreadsIsAsGatheredOnOne) {
    const std::vector<TTestLog> logs = ContestWithErrors();
    const TCheckInput one = CheckInputOf(logs);
    // The logs read and shared by several threads at once, added in order as a run adds them.
    std::vector<TLogQsos> qsos(logs.size());
    TCheckInput many;
    // Each task writes to its own element of qsos, sized beforehand; many is the object that the
    // tasks change together.
    RunParallel(logs.size(), 8, [&](std::size_t log) {
        for (const std::string& line : logs[log].Lines) {
            qsos[log].Take(line);
        }
        many.Share(qsos[log]);
    });
    for (std::size_t log = 0; log < logs.size(); ++log) {
        many.AddLog(logs[log].File, logs[log].CallSign, qsos[log]);
    }
    many.Finish(8);
    ASSERT_EQ(many.Qsos().size(), one.Qsos().size());
    for (std::size_t q = 0; q < one.Qsos().size(); ++q) {
        const TQso& a = one.Qsos()[q];
        const TQso& b = many.Qsos()[q];
        ASSERT_EQ(
            std::tie(a.Log, a.Line, a.Minute, a.Own, a.Partner, a.Band, a.Mode, a.Sent, a.Received),
            std::tie(b.Log, b.Line, b.Minute, b.Own, b.Partner, b.Band, b.Mode, b.Sent, b.Received))
            << q;
    }
    ASSERT_EQ(many.CallCount(), one.CallCount());
    // Calls are compared number by number, so their numbering must not depend on which thread
    // shared its log first.
    for (std::uint32_t call = 0; call < one.CallCount(); ++call) {
        EXPECT_EQ(many.Call(call), one.Call(call));
        EXPECT_EQ(many.BaseOf(call), one.BaseOf(call));
    }
    for (std::size_t log = 0; log < logs.size(); ++log) {
        EXPECT_EQ(many.Logs()[log].Station, one.Logs()[log].Station);
    }
}

TEST(CrossCheck, OnManyThreadsFindsWhatOneFinds) {
    const TCheckInput input = CheckInputOf(ContestWithErrors());
    TCheckOptions strict;
    strict.RepeatMinutes = 30;
    strict.WindowMinutes = 2;
    strict.AnyMode = true;
    strict.Period = TCheckOptions::TPeriod{March1("0730"), March1("1000")};
    for (const TCheckOptions& options : {TCheckOptions{}, strict}) {
        // The run without a job count is the reference for both sets of options.
        const TCheckResult one = CrossCheck(input, options);
        for (const std::size_t jobs : {2U, 3U, 8U}) {
            SCOPED_TRACE(testing::Message() << "jobs " << jobs);
            ExpectSameVerdicts(one, CrossCheck(input, options, jobs));
        }
    }
    // The folder shows every verdict, so that each step is compared.
    const TCheckResult result = CrossCheck(input, {});
    std::map<std::string, int> statuses;
    for (const TQsoVerdict& verdict : result.Qsos) {
        ++statuses[std::string(StatusText(verdict.Status))];
    }
    for (const char* status :
         {"potwierdzone", "brak w logu korespondenta", "błędny znak", "unikalny",
          "bez logu korespondenta", "powtórzone", "niesprawdzony log"}) {
        // A status that was not counted is created here as 0, so it fails under its own name.
        EXPECT_GT(statuses[status], 0) << status;
    }
    const auto offsets = std::count_if(result.Logs.begin(), result.Logs.end(),
                                       [](const TLogVerdict& log) { return log.Offset != 0; });
    EXPECT_EQ(offsets, 2);
}

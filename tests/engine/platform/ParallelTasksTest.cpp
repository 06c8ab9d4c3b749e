// SPDX-License-Identifier: GPL-3.0-or-later

#include "ParallelTasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// RunParallel is checked for its two promises: each index below the count runs exactly once, and a
// task's exception reaches the caller. Zero jobs, zero tasks and more jobs than tasks are all
// valid input.
TEST(RunParallel, RunsEveryTaskOnceWhateverTheThreadCount) {
    for (const std::size_t jobs : std::vector<std::size_t>{0, 1, 3, 64}) {
        for (const std::size_t count : std::vector<std::size_t>{0, 1, 2, 1000}) {
            // One atomic counter per index, starting at zero, since tasks may run on different
            // threads. With a count of 0 the task must not be called at all.
            std::vector<std::atomic<int>> runs(count);
            RunParallel(count, jobs, [&](std::size_t i) { ++runs[i]; });
            for (std::size_t i = 0; i < count; ++i) {
                EXPECT_EQ(runs[i].load(), 1)
                    << "task " << i << " of " << count << ", jobs " << jobs;
            }
        }
    }
}

TEST(RunParallel, RethrowsTheLowestFailedTaskAndStartsNoMoreOnceOneFailed) {
    for (const std::size_t jobs : std::vector<std::size_t>{1, 4}) {
        std::atomic<std::size_t> started = 0;
        try {
            RunParallel(10'000, jobs, [&](std::size_t i) {
                ++started;
                // With four jobs both tasks may throw, in either order, yet 20 must win. With one
                // job, 21 is never reached.
                if (i == 20 || i == 21) {
                    throw std::runtime_error("task " + std::to_string(i));
                }
                if (i > 21) {
                    // Ten seconds for all of them, one after another.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
            FAIL() << "no failure came through";
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), "task 20");
        }
        // Those begun before the failure was seen, a few on a busy machine.
        EXPECT_LT(started.load(), 1'000U);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "ParallelTasks.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Runs numbered tasks on several threads that draw their indices from one shared counter, and
// hands a failure back to the caller. RunParallel works on the calling thread beside its helpers,
// joins them, then rethrows. RunInPieces cuts a range into contiguous pieces and runs each as one
// task.
class TTaskQueue {
public:
    TTaskQueue(std::size_t count, const std::function<void(std::size_t)>& task)
        : Count(count), Task(task) {}

    void Work() {
        // fetch_add gives each index to one thread only. After a failure no further task is
        // started, but those already running finish.
        for (std::size_t i = Next.fetch_add(1); i < Count && !Failed.load();
             i = Next.fetch_add(1)) {
            try {
                Task(i);
            } catch (...) {
                const std::lock_guard lock(FailureMutex);
                // Of several failures, the one with the lowest index is kept.
                if (i < FailedTask) {
                    FailedTask = i;
                    Failure = std::current_exception();
                }
                Failed.store(true);
            }
        }
    }

    // Reads Failure without the lock, so it must wait until the helpers are joined.
    void RethrowFailure() const {
        if (Failure) {
            std::rethrow_exception(Failure);
        }
    }

private:
    const std::size_t Count;
    const std::function<void(std::size_t)>& Task;
    std::atomic<std::size_t> Next = 0;
    std::atomic<bool> Failed = false;
    std::mutex FailureMutex;
    std::size_t FailedTask = static_cast<std::size_t>(-1);
    std::exception_ptr Failure;
};

} // namespace

void RunParallel(std::size_t count, std::size_t jobs,
                 const std::function<void(std::size_t)>& task) {
    TTaskQueue queue(count, task);
    {
        // Leaving this block joins the helpers, while the queue they refer to still exists.
        std::vector<std::jthread> helpers;
        // The calling thread counts as one. The inner max keeps clamp's bounds in order when count
        // is 0.
        const std::size_t threads =
            std::clamp<std::size_t>(jobs, 1, std::max<std::size_t>(count, 1));
        try {
            helpers.reserve(threads - 1);
            while (helpers.size() + 1 < threads) {
                helpers.emplace_back([&queue] { queue.Work(); });
            }
        } catch (const std::system_error&) {
            // Fewer threads than asked for: those that run take every task.
        } catch (const std::bad_alloc&) {
        }
        queue.Work();
    }
    queue.RethrowFailure();
}

std::vector<std::size_t> Pieces(std::size_t count, std::size_t jobs) {
    constexpr std::size_t PiecesAThread = 8;
    const std::size_t pieces =
        jobs <= 1 ? 1 : std::clamp<std::size_t>(count, 1, jobs * PiecesAThread);
    std::vector<std::size_t> starts(pieces + 1);
    for (std::size_t piece = 0; piece <= pieces; ++piece) {
        // For 100 items and 2 jobs there are 16 pieces, starting at 0, 6, 12, 18, 25 and so on to
        // 100. A count of 0 gives one empty piece.
        starts[piece] = count * piece / pieces;
    }
    return starts;
}

void RunInPieces(std::size_t count, std::size_t jobs,
                 const std::function<void(std::size_t, std::size_t)>& task) {
    const std::vector<std::size_t> starts = Pieces(count, jobs);
    RunParallel(starts.size() - 1, jobs,
                [&](std::size_t piece) { task(starts[piece], starts[piece + 1]); });
}

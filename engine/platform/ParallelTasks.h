// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// Runs task(i) for every i from 0 to count - 1 on up to jobs threads, the caller's among them,
// taking the tasks in the order of their index. A thread the system does not start leaves its
// share to the others, down to the caller's alone. Once a task throws, no further task starts;
// when all have stopped, the exception of the failed task with the lowest index is rethrown: the
// one a run of the tasks one after another would have stopped at.
void RunParallel(std::size_t count, std::size_t jobs, const std::function<void(std::size_t)>& task);

// Where the consecutive pieces of [0, count) start, the end last: one piece on one thread, else
// many more pieces than threads, so that uneven pieces still share out evenly.
std::vector<std::size_t> Pieces(std::size_t count, std::size_t jobs);

// Runs task(first, last) for every piece of [0, count) (as Pieces cuts it) on up to jobs threads.
void RunInPieces(std::size_t count, std::size_t jobs,
                 const std::function<void(std::size_t, std::size_t)>& task);

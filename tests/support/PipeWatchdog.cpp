// SPDX-License-Identifier: GPL-3.0-or-later

#include "PipeWatchdog.h"

#include "Fifos.h"

#include <chrono>
#include <utility>

// Tries once a second, on a thread of its own, to wake a reader of the pipe, until Stop sets the
// flag under the mutex and joins. The thread is the last member, so all it uses exists before it
// starts.
TPipeWatchdog::TPipeWatchdog(std::filesystem::path pipe)
    : Pipe(std::move(pipe)), Watcher([this] {
          std::unique_lock lock(Mutex);
          while (!Stopped.wait_for(lock, std::chrono::seconds(1), [this] { return Stopping; })) {
              if (WakeFifoReader(Pipe)) {
                  Opened = true;
              }
          }
      }) {}

TPipeWatchdog::~TPipeWatchdog() {
    Stop();
}

bool TPipeWatchdog::Stop() {
    {
        std::lock_guard lock(Mutex);
        Stopping = true;
    }
    Stopped.notify_one();
    // The destructor calls Stop again after an explicit one, when there is nothing left to join.
    if (Watcher.joinable()) {
        Watcher.join();
    }
    return Opened;
}

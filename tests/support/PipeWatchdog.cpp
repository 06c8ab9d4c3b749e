// SPDX-License-Identifier: GPL-3.0-or-later

#include "PipeWatchdog.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <utility>

TPipeWatchdog::TPipeWatchdog(std::filesystem::path pipe)
    : Pipe(std::move(pipe)), Watcher([this] {
          std::unique_lock lock(Mutex);
          while (!Stopped.wait_for(lock, std::chrono::seconds(1), [this] { return Stopping; })) {
              // Without a reader this fails at once; with one, the reader gets going again.
              const int writer = open(Pipe.c_str(), O_WRONLY | O_NONBLOCK);
              if (writer >= 0) {
                  Opened = true;
                  close(writer);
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
    if (Watcher.joinable()) {
        Watcher.join();
    }
    return Opened;
}

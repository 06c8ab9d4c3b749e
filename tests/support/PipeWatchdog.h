// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

// Opening a pipe for reading waits for a writer, so a run that opened one would never end. While
// it lives, the watchdog lets such a run go (a writer that comes and goes at once leaves the
// reader at an end of file) and notes that it had to.
class TPipeWatchdog {
public:
    explicit TPipeWatchdog(std::filesystem::path pipe);
    ~TPipeWatchdog();
    TPipeWatchdog(const TPipeWatchdog&) = delete;
    TPipeWatchdog& operator=(const TPipeWatchdog&) = delete;

    // Stops watching; true when someone had opened the pipe for reading.
    bool Stop();

private:
    std::filesystem::path Pipe;
    std::mutex Mutex;
    std::condition_variable Stopped;
    bool Stopping = false;
    bool Opened = false;
    std::thread Watcher;
};

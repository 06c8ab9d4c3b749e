#pragma once

#include "RecordingHost.h"
#include "RunList.h"
#include "TempFolder.h"

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

// An earlier list the run must leave as it was when it fails.
inline constexpr std::string_view EarlierList = "Q0OLD       \r\n";

// Options of a list that holds the call sign only.
TListOptions CallSignOnly();

// The names in the folder that a run's temporary file would have ("." + "zestawnik-...").
std::string TemporaryFilesIn(const std::filesystem::path& folder);

// What a run that should fail left: the failure's message, or "" when it did not fail.
std::string FailureOf(TRunHost& host, const TListTarget& target = {});

// Runs the task in a child process with no rights beyond those of the user "nobody" when this
// process is root (as CI is), so that file permissions hold; otherwise in a child as it is.
// Returns the text the task returned, or a note of how the child died.
std::string RunUnprivileged(const std::function<std::string()>& task);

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

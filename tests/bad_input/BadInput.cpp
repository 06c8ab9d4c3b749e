/*
 * Helpers that run the list maker against bad input and turn what happened into plain text or a
 * flag that a test can compare. FailureOf can serve as the task of RunUnprivileged, which forks,
 * gives up root and sends the text back through a pipe. TPipeWatchdog probes a named pipe from its
 * own thread until Stop joins it.
 */
#include "BadInput.h"

#include "FileError.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

TListOptions CallSignOnly() {
    TListOptions options;
    options.Category = false;
    return options;
}

std::string TemporaryFilesIn(const std::filesystem::path& folder) {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".zestawnik-")) {
            names += name + " ";
        }
    }
    return names;
}

std::string FailureOf(TRunHost& host, const TListTarget& target) {
    try {
        RunList(host, target);
    } catch (const TFileError& failure) {
        return failure.what();
    }
    return "";
}

std::string RunUnprivileged(const std::function<std::string()>& task) {
    int channel[2];
    if (pipe(channel) != 0) {
        return "no pipe";
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        constexpr uid_t nobody = 65534;
        // Groups go first and the user last, since setuid takes away the right to change the
        // others.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(3);
        }
        const std::string text = task();
        const bool sent =
            write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(sent ? 0 : 4);
    }
    // While the parent holds this end open, read never reports the end and the loop below does not
    // finish.
    close(channel[1]);
    std::string text;
    char buffer[4096];
    // Read to the end before waiting: a child blocked on a full pipe would never exit.
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The note carries the raw wait status, so exit code 3 shows as 768.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the child process ended with status " + std::to_string(status);
    }
    return text;
}

// Watcher is declared last, so the mutex and flags exist before its thread starts.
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

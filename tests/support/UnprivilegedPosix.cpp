// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

// Runs the task in a forked child, which gives up root first if it has it, and brings the text
// back through a pipe. The parent reads to the end before it waits, so a text larger than the
// pipe's buffer cannot block the child for good.
std::string RunUnprivileged(const std::function<std::string()>& task) {
    int channel[2];
    if (pipe(channel) != 0) {
        return "no pipe";
    }
    // Text still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        constexpr uid_t nobody = 65534;
        // The user is changed last: once root is given up, the groups could no longer be set.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(3);
        }
        const std::string text = task();
        const bool sent =
            write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(sent ? 0 : 4);
    }
    // While the parent held this end open, its read loop would never see the end of the text.
    close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the child process ended with status " + std::to_string(status);
    }
    return text;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

// A second user of the system for a test that needs one racing the runner, made with useradd and
// removed with userdel (POSIX only). Where the test cannot make one (without root's rights, or
// with no useradd), Missing says why, for the test to skip with.
class TSecondUser {
public:
    TSecondUser();
    ~TSecondUser();
    TSecondUser(const TSecondUser&) = delete;
    TSecondUser& operator=(const TSecondUser&) = delete;

    const std::string& Missing() const { return Why; }

    // Runs the task in a child process with only that user's rights, until Stop ends it.
    void Start(const std::function<void()>& task);
    // Ends the task's process (SIGKILL) and waits for it.
    void Stop();

private:
    std::string Name;
    std::string Why;
    uid_t User = 0;
    gid_t Group = 0;
    pid_t Child = -1;
};

// SPDX-License-Identifier: GPL-3.0-or-later

#include "SecondUser.h"

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Makes a system user named after this process's id, runs a task as that user in a forked child,
// and removes the user at the end. A failed step leaves its reason in Why.
TSecondUser::TSecondUser() : Name("zestawnik-t" + std::to_string(::getpid())) {
    if (::geteuid() != 0) {
        Why = "no second user: the test runs without root's rights";
        return;
    }
    const std::string add =
        "useradd --system --no-create-home --shell /usr/sbin/nologin " + Name + " >/dev/null 2>&1";
    const passwd* user = std::system(add.c_str()) == 0 ? ::getpwnam(Name.c_str()) : nullptr;
    if (user == nullptr) {
        Why = "no second user: useradd could not make one";
        Name.clear();
        return;
    }
    User = user->pw_uid;
    Group = user->pw_gid;
}

TSecondUser::~TSecondUser() {
    // The child goes first, as userdel refuses a user with running processes.
    Stop();
    if (!Name.empty()) {
        (void)!std::system(("userdel " + Name + " >/dev/null 2>&1").c_str());
    }
}

void TSecondUser::Start(const std::function<void()>& task) {
    // Empties the stdio buffers, so the child has no copy of pending text to write again.
    std::fflush(nullptr);
    Child = ::fork();
    if (Child == 0) {
        // The user changes last: without root's rights the group calls would fail.
        if (::setgroups(0, nullptr) != 0 || ::setgid(Group) != 0 || ::setuid(User) != 0) {
            std::_Exit(3);
        }
        task();
        std::_Exit(0);
    }
}

void TSecondUser::Stop() {
    if (Child > 0) {
        ::kill(Child, SIGKILL);
        ::waitpid(Child, nullptr, 0);
        // Makes a second Stop, such as the destructor's, do nothing.
        Child = -1;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <exception>
#include <functional>

// What the POSIX and the Windows files of the platform share.

// A thread's stack for work whose depth the caller does not know (a library's), whatever stack
// size the program was started with.
inline constexpr std::size_t OwnStackSize = std::size_t{8} * 1024 * 1024;

// What a private folder's name is made from: mkdtemp fills in the X's.
inline constexpr const char* PrivateFolderTemplate = ".zestawnik-XXXXXX";

// The work handed to a thread of its own, and what it threw, to be thrown again on the caller's.
struct TOwnStackJob {
    const std::function<void()>* Work;
    std::exception_ptr Failure;

    void Run() {
        try {
            (*Work)();
        } catch (...) {
            Failure = std::current_exception();
        }
    }
    void Finish() const {
        if (Failure) {
            std::rethrow_exception(Failure);
        }
    }
};

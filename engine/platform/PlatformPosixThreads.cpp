// SPDX-License-Identifier: GPL-3.0-or-later

// A thread with a stack of its own size on POSIX systems.

#include "Platform.h"
#include "PlatformShared.h"

#include <pthread.h>

void RunWithOwnStack(const std::function<void()>& work) {
    TOwnStackJob job{&work, {}};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, OwnStackSize);
    pthread_t thread{};
    const int started = pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            static_cast<TOwnStackJob*>(argument)->Run();
            return nullptr;
        },
        &job);
    pthread_attr_destroy(&attributes);
    // Without a thread of its own the work is done on the caller's stack, as before.
    if (started != 0) {
        work();
        return;
    }
    pthread_join(thread, nullptr);
    job.Finish();
}

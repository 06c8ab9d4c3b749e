// SPDX-License-Identifier: GPL-3.0-or-later

// A thread with a stack of its own size on Windows.

#include "Platform.h"
#include "PlatformShared.h"

#include <windows.h>

void RunWithOwnStack(const std::function<void()>& work) {
    TOwnStackJob job{&work, {}};
    const HANDLE thread = CreateThread(
        nullptr, OwnStackSize,
        [](void* argument) -> DWORD {
            static_cast<TOwnStackJob*>(argument)->Run();
            return 0;
        },
        &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    // Without a thread of its own the work is done on the caller's stack.
    if (thread == nullptr) {
        work();
        return;
    }
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    job.Finish();
}

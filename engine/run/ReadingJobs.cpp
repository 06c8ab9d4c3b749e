// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReadingJobs.h"

#include <algorithm>
#include <thread>

std::size_t DefaultReadingJobs() {
    // hardware_concurrency() is 0 where the system does not tell.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
}

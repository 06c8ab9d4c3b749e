// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unprivileged.h"

// Windows has no user whose rights pass over those of a file: the task runs as it is.
std::string RunUnprivileged(const std::function<std::string()>& task) {
    return task();
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>

// Runs the task in a child process with no rights beyond those of the user "nobody" when this
// process is root (as CI is), so that file permissions hold; otherwise in a child as it is.
// Returns the text the task returned, or a note of how the child ended.
std::string RunUnprivileged(const std::function<std::string()>& task);

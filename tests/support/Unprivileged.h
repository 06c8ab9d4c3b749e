// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TempFolder.h"

#include <filesystem>
#include <functional>
#include <string>

// Runs the task in a child process with no rights beyond those of the user "nobody" when this
// process is root (as CI is), so that file permissions hold; otherwise in a child as it is. On
// Windows, whose rights no user passes over, in this process. Returns the text the task returned,
// or a note of how the child ended.
std::string RunUnprivileged(const std::function<std::string()>& task);

// A copy of the program in a new folder that every user can enter, for a step run without root's
// rights: the build folder may lie where only its owner can go, as root's home does (mode 700).
class TReachableProgram {
public:
    explicit TReachableProgram(const std::filesystem::path& program);

    const std::filesystem::path& Path() const { return Program; }

private:
    TTempFolder Folder;
    std::filesystem::path Program;
};

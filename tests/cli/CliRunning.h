// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// zestawnik-cli run with the arguments in the working folder; a run that did not reach its end
// fails the test.
inline TProgramResult RunCli(const std::vector<std::string>& args,
                             const std::filesystem::path& workingFolder) {
    TProgramResult result = RunProgram(ZESTAWNIK_CLI, args, workingFolder);
    if (result.Status < 0) {
        ADD_FAILURE() << "zestawnik-cli did not run to its end";
    }
    return result;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

// Writes the usage error, with where to find more, on standard error: the status it ends with.
int UsageError(const std::string& reason);

// Reads the arguments (without the program's name) into the app's options. The status the program
// ends with when they asked for the help or the version, which are written, or were bad usage,
// told in Polish; none when the run goes on.
std::optional<int> ParseArguments(CLI::App& app, const std::vector<std::string>& arguments);

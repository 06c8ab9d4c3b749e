// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What a program run by a test gave: its exit status (-1 when it did not run to its end) and
// what it wrote.
struct TProgramResult {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Where the program's output goes: files, or the terminal side of a new pseudo-terminal for its
// standard error alone or for both streams (what the terminal shows then comes back as Err).
// Only File where HasPseudoTerminals does not hold (Windows).
enum class TErrorStream { File, Terminal, TerminalForBoth };

// Whether RunProgram can give a program a pseudo-terminal on this system.
bool HasPseudoTerminals();

// Runs the program with the arguments (UTF-8) in the working folder and collects what it writes.
// Its standard output goes to a file of the run's own unless another is given; only that one is
// read back. A pseudo-terminal is as wide as the columns given; with 0 it gives no width. The
// child calls beforeStart, when given, just before it becomes the program (POSIX only). On
// Windows the messages come back with LF line ends, as the program writes them: the C library there
// writes each LF of a text stream as CR LF.
TProgramResult RunProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& args,
                          const std::filesystem::path& workingFolder,
                          TErrorStream errorStream = TErrorStream::File,
                          const std::filesystem::path& standardOutput = {},
                          unsigned short terminalColumns = 0,
                          const std::function<void()>& beforeStart = {});

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

// What the window program prints in place of opening its window, and the status it ends with.
struct TCommandLineAnswer {
    int Status = 0;
    std::string Output; // for standard output
    std::string Error;  // for standard error

    bool operator==(const TCommandLineAnswer&) const = default;
};

// The window program's command line (UTF-8, the program's name first), read as zestawnik-cli reads
// its own: --help (-h) or --version anywhere before "--" gets the usage or the version, status
// 0; any other argument that starts with '-' before "--" is a usage error, status 2. "--" ends the
// options; the other arguments are the folder names.
struct TWindowCommandLine {
    std::optional<TCommandLineAnswer> Answer;
    std::vector<std::string> Folders;
};
TWindowCommandLine ReadWindowCommandLine(const std::vector<std::string>& arguments);

// The arguments without the options the window toolkit (Qt) takes for itself ("-platform NAME",
// "-style=NAME", "-reverse", ...), with one dash or two, before "--": what is left is the
// program's, and can be read before the toolkit starts, which without a display it never does.
std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& arguments);

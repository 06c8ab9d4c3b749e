// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResidentMemory.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

// Measures memory through Linux's /proc, for this process or a fresh one. The status file is read
// word by word until one equals the whole label, colon included; the number after it is returned,
// or 0 if the label isn't found. The fresh run is this same executable, started through a shell,
// whose output gives the base and then the peak.
std::size_t ResidentKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == field) {
            std::size_t kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

std::pair<std::size_t, std::size_t> MemoryOfChildRun(const std::filesystem::path& folder,
                                                     std::size_t jobs) {
    std::error_code ignored;
    // Resolved here, because inside the shell the link would name the shell itself.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    const std::string command = "'" + self.string() + "' --jobs " + std::to_string(jobs) +
                                " --memory-of '" + folder.string() + "'";
    std::FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) {
        throw std::runtime_error("cannot start " + command);
    }
    std::size_t base = 0;
    std::size_t peak = 0;
    const int read = std::fscanf(child, "%zu %zu", &base, &peak);
    // pclose stands first so that the child is waited for even when its figures couldn't be read.
    if (pclose(child) != 0 || read != 2) {
        throw std::runtime_error("the run of " + command + " failed");
    }
    return {base, peak};
}

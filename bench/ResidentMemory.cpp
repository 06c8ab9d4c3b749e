// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResidentMemory.h"

#include <fstream>

// Takes the number after the first word equal to the field, colon included; 0 if no word matches.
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

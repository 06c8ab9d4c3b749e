// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListFileName.h"

#include "Platform.h"

#include <ctime>

// Builds the list's .txt name from a date text, each character giving one character, and supplies
// today's local date as such a text.
std::string ListFileName(std::string_view dateText) {
    std::string name = "zestawnik ";
    for (const char c : dateText) {
        name += CannotStandInFileName(c) ? '-' : c;
    }
    name += ".txt";
    return name;
}

std::string TodayShortDate() {
    return UserShortDate(LocalTime(std::time(nullptr)));
}

// SPDX-License-Identifier: GPL-3.0-or-later

// The local time and the locale's short date on POSIX systems.

#include "Platform.h"

#include <time.h>

#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

std::tm LocalTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

namespace {

// The locale that writes dates, found as the C library finds it: LC_ALL, then LC_TIME, then LANG.
std::string DateLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

} // namespace

std::string UserShortDate(const std::tm& date) {
    std::ostringstream text;
    const std::string name = DateLocaleName();
    // The C locale's short date is month first with a two-digit year ("12/21/26"), which a Pole
    // reads as the 12th of May: there, and where the locale named is not on the system (the C
    // library falls back on C), the date is ISO 8601.
    if (name != "C" && name != "POSIX" && !name.starts_with("C.")) {
        try {
            text.imbue(std::locale(name));
            text << std::put_time(&date, "%x");
            return text.str();
        } catch (const std::runtime_error&) {
            // Not on the system: as under C.
        }
    }
    text << std::put_time(&date, "%Y-%m-%d");
    return text.str();
}

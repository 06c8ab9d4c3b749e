/*
 * Makes the list's file name from a date, and today's date in the user's locale.
 */
#include "ListFileName.h"

#include "Platform.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {

// The empty name asks for the locale set in the environment.
std::locale UserLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        // An unknown locale in the environment: the C library falls back the same way.
        return std::locale::classic();
    }
}

} // namespace

// A date such as "12/21/26" gives "zestawnik 12-21-26.txt", as a slash cannot stand in a file
// name.
std::string ListFileName(std::string_view dateText) {
    std::string name = "zestawnik ";
    for (const char c : dateText) {
        name += CannotStandInFileName(c) ? '-' : c;
    }
    name += ".txt";
    return name;
}

std::string TodayShortDate() {
    const std::time_t now = std::time(nullptr);
    const std::tm local = LocalTime(now);
    std::ostringstream text;
    text.imbue(UserLocale());
    text << std::put_time(&local, "%x");
    return text.str();
}

// SPDX-License-Identifier: GPL-3.0-or-later

// The local time and the user's short date on Windows.

#include "Platform.h"
#include "PlatformWindows.h"

// Breaks a time into local calendar fields, and writes such fields as the user's own short date in
// UTF-8.
std::tm LocalTime(std::time_t time) {
    std::tm local{};
    localtime_s(&local, &time);
    return local;
}

std::string UserShortDate(const std::tm& date) {
    SYSTEMTIME day{};
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 become 2024 and 1.
    day.wYear = static_cast<WORD>(date.tm_year + 1900);
    day.wMonth = static_cast<WORD>(date.tm_mon + 1);
    day.wDay = static_cast<WORD>(date.tm_mday);
    day.wDayOfWeek = static_cast<WORD>(date.tm_wday);
    wchar_t text[128];
    const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &day, nullptr,
                                       text, 128, nullptr);
    // The length counts the closing null, hence the minus one; zero is a failure.
    return length > 0 ? Utf8FromWide(std::wstring_view(text, static_cast<std::size_t>(length - 1)))
                      : std::string();
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListFileName.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "Platform.h"

#include <windows.h>
#endif

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

// A '/', '\' or ':' in the date turns into '-' on each platform, so "2026\12:20" gives "zestawnik
// 2026-12-20.txt". The six characters *?"<>| become dashes on Windows alone and stay as they are
// elsewhere. Spaces and bytes beyond ASCII pass through, and an empty date still leaves the space
// before ".txt".
TEST(ListFileName, IsTheWordAndTheDateWithCharactersNoFileNameTakesMadeDashes) {
    struct TCase {
        std::string_view Date;
        std::string_view Expected;
    };
    const TCase cases[] = {
        {"20.12.2026", "zestawnik 20.12.2026.txt"},
        {"12/20/26", "zestawnik 12-20-26.txt"},
        {"2026\\12:20", "zestawnik 2026-12-20.txt"},
        {"20 gru 2026", "zestawnik 20 gru 2026.txt"},
        {"20 pa\xc5\xba 2026", "zestawnik 20 pa\xc5\xba 2026.txt"},
        {"", "zestawnik .txt"},
#ifdef _WIN32
        {"*?\"<>|", "zestawnik ------.txt"},
#else
        {"*?\"<>|", "zestawnik *?\"<>|.txt"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Date);
        EXPECT_EQ(ListFileName(c.Date), c.Expected);
    }
}

#ifndef _WIN32
TEST(TodayShortDate, IsTheCLibrarysShortDateUnderTheUsersLocale) {
    // Under the C locale %x is month/day/year, the very date that must not break the file name.
    const char* const saved = std::getenv("LC_ALL");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("LC_ALL", "C", 1);
    auto cDate = [] {
        const std::time_t now = std::time(nullptr);
        char text[64];
        std::strftime(text, sizeof text, "%x", std::localtime(&now));
        return std::string(text);
    };
    // The date is read on both sides of the call: if midnight falls in between, the result matches
    // one of the two.
    const std::string before = cDate();
    const std::string date = TodayShortDate();
    const std::string after = cDate();
    // An unset variable and an empty one are different states, so a variable that was missing is
    // removed again rather than set to "".
    if (saved != nullptr) {
        ::setenv("LC_ALL", savedValue.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }

    EXPECT_TRUE(date == before || date == after) << date;
    EXPECT_EQ(ListFileName(date).find('/'), std::string::npos);
}
#else
// The user's own short date format, as set in Windows, with a '/' that must not break the file
// name; the format is put back afterwards.
TEST(TodayShortDate, IsTheShortDateOfTheUsersWindowsSettings) {
    wchar_t saved[80];
    // An assertion that fails here leaves the test before the user's setting is changed.
    ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, saved, 80), 0);
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, L"yyyy/MM/dd"));
    const std::tm before = LocalTime(std::time(nullptr));
    const std::string date = TodayShortDate();
    const std::tm after = LocalTime(std::time(nullptr));
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, saved);

    // tm_year counts from 1900 and tm_mon from 0, so 126, 11 and 20 give "2026/12/20".
    auto expected = [](const std::tm& day) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", day.tm_year + 1900, day.tm_mon + 1,
                      day.tm_mday);
        return std::string(text);
    };
    EXPECT_TRUE(date == expected(before) || date == expected(after)) << date;
    EXPECT_EQ(ListFileName(date).find('/'), std::string::npos);
}
#endif

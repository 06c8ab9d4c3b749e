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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Checks how a date becomes a list's file name and how today's short date is read from the
// system's settings. The name test feeds fixed dates through a table, whose last row differs by
// platform because Windows refuses more characters. The date tests change settings outside the
// test itself, environment variables or the Windows user's format, so each saves them first, calls
// TodayShortDate, and then restores them.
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
// Under the C locale the C library's short date is month first with a two-digit year; there, and
// under a locale the system lacks, the date is ISO 8601. The variables are put back afterwards.
TEST(TodayShortDate, IsIso8601UnderTheCLocaleAndOneTheSystemLacks) {
    struct TCase {
        const char* All;
        const char* Time;
        const char* Lang;
    };
    // An empty LC_ALL counts as unset, so in that row LC_TIME decides, ahead of the Polish LANG.
    const TCase cases[] = {
        {"C", nullptr, nullptr},           {"POSIX", nullptr, nullptr},
        {"C.UTF-8", nullptr, nullptr},     {"", "C.utf8", "pl_PL.UTF-8"},
        {nullptr, nullptr, "C.UTF-8"},     {nullptr, nullptr, nullptr},
        {"xx_XX.UTF-8", nullptr, nullptr},
    };
    const char* const names[] = {"LC_ALL", "LC_TIME", "LANG"};
    // Copies, since setenv may invalidate what getenv returned; nullopt keeps an unset variable
    // apart from an empty one.
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    const auto set = [](const char* name, const char* value) {
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    };
    auto isoDate = [] {
        const std::time_t now = std::time(nullptr);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
        return std::string(text);
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.All != nullptr ? c.All : "-") + " " +
                     (c.Time != nullptr ? c.Time : "-") + " " + (c.Lang != nullptr ? c.Lang : "-"));
        set("LC_ALL", c.All);
        set("LC_TIME", c.Time);
        set("LANG", c.Lang);
        // The date is taken on both sides of the call, so a midnight passing in between does not
        // fail the test.
        const std::string before = isoDate();
        const std::string date = TodayShortDate();
        const std::string after = isoDate();
        EXPECT_TRUE(date == before || date == after) << date;
    }
    // Reached even after a mismatch, because the loop above uses EXPECT, which does not leave the
    // test as ASSERT would.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
    }
}
#else
// The user's own short date format, as set in Windows, with a '/' that must not break the file
// name; the format is put back afterwards.
TEST(TodayShortDate, IsTheShortDateOfTheUsersWindowsSettings) {
    wchar_t saved[80];
    // A failed ASSERT here or on the next line returns before the format has changed, so nothing
    // needs restoring.
    ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, saved, 80), 0);
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, L"yyyy/MM/dd"));
    const std::tm before = LocalTime(std::time(nullptr));
    const std::string date = TodayShortDate();
    const std::tm after = LocalTime(std::time(nullptr));
    // Put back before the expectations, so their outcome cannot leave the user's format changed.
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, saved);

    auto expected = [](const std::tm& day) {
        char text[16];
        // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 give 2026/12.
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", day.tm_year + 1900, day.tm_mon + 1,
                      day.tm_mday);
        return std::string(text);
    };
    EXPECT_TRUE(date == expected(before) || date == expected(after)) << date;
    EXPECT_EQ(ListFileName(date).find('/'), std::string::npos);
}
#endif

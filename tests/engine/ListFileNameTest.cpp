#include "ListFileName.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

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
    const std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("LC_ALL", "C", 1);
    auto cDate = [] {
        const std::time_t now = std::time(nullptr);
        char text[64];
        std::strftime(text, sizeof text, "%x", std::localtime(&now));
        return std::string(text);
    };
    const std::string before = cDate();
    const std::string date = TodayShortDate();
    const std::string after = cDate();
    if (saved != nullptr) {
        ::setenv("LC_ALL", savedValue.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }

    EXPECT_TRUE(date == before || date == after) << date;
    EXPECT_EQ(ListFileName(date).find('/'), std::string::npos);
}
#endif

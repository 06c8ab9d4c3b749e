// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

// 2026-03-01 07:00 UTC in minutes since 1970.
constexpr std::int32_t March1At0700 = 29539140;

} // namespace

// Pins the spellings MinuteOfMoment reads: "T" or a space between date and time, dashes in the
// date and a colon in the time. Other forms, the hour 24 and a date alone give no value, not a
// nearby moment.
TEST(CheckOptions, MomentsOfThePeriod) {
    EXPECT_EQ(MinuteOfMoment("2026-03-01T07:00"), March1At0700);
    EXPECT_EQ(MinuteOfMoment("2026-03-01 07:00"), March1At0700);
    EXPECT_EQ(MinuteOfMoment("2026-03-01T10:59"), March1At0700 + 3 * 60 + 59);
    EXPECT_EQ(MinuteOfMoment("2026-03-01T0700"), std::nullopt);
    EXPECT_EQ(MinuteOfMoment("2026-03-01T07.00"), std::nullopt);
    EXPECT_EQ(MinuteOfMoment("2026-03-01T24:00"), std::nullopt);
    EXPECT_EQ(MinuteOfMoment("20260301T07:00"), std::nullopt);
    EXPECT_EQ(MinuteOfMoment("2026-03-01"), std::nullopt);
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckSheets.h"

#include <gtest/gtest.h>

TEST(CheckSheets, SharesWithOneDecimalRoundedHalfUp) {
    EXPECT_EQ(PercentText(0, 0), "0,0");
    EXPECT_EQ(PercentText(0, 7), "0,0");
    EXPECT_EQ(PercentText(1, 3), "33,3");
    EXPECT_EQ(PercentText(2, 3), "66,7");
    EXPECT_EQ(PercentText(1, 16), "6,3");
    EXPECT_EQ(PercentText(1999, 2000), "100,0");
    EXPECT_EQ(PercentText(1997, 2000), "99,9");
    EXPECT_EQ(PercentText(5, 5), "100,0");
}

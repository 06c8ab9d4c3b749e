// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowPlacement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, CentredInTheAvailableAreaAndNeverOutsideIt) {
    struct TCase {
        const char* Name;
        QSize Window;
        QRect Available;
        QPoint Expected;
    };
    const TCase cases[] = {
        // 1280 × 800 at a scale factor of 1.5, a 30-pixel panel at the top.
        {"scaled small screen", {487, 258}, {0, 30, 853, 503}, {183, 152}},
        {"second screen right of the first", {487, 258}, {1920, 0, 1280, 1024}, {2316, 383}},
        {"screen left of the primary one", {487, 258}, {-1280, 0, 1280, 1024}, {-884, 383}},
        {"just fits", {853, 503}, {0, 30, 853, 503}, {0, 30}},
        {"wider than the area", {900, 258}, {0, 30, 853, 503}, {0, 152}},
        {"taller than the area", {487, 600}, {0, 30, 853, 503}, {183, 30}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CentredIn(c.Window, c.Available), c.Expected);
    }
}

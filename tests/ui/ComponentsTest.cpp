// SPDX-License-Identifier: GPL-3.0-or-later

#include "UiPlatform.h"

#include <gtest/gtest.h>

// Checks that there is a drive to offer and that it is "/" outside Windows.
TEST(Drives, TheMachineOffersTheRootFirst) {
    const auto drives = MachineDrives();
    ASSERT_FALSE(drives.empty());
#ifndef _WIN32
    EXPECT_EQ(drives.front(), "/");
#endif
}

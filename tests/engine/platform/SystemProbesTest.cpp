// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemProbes.h"

#include <gtest/gtest.h>

#ifdef __linux__
// The tests run in full on Linux: a probe that failed there would skip its tests unseen.
TEST(SystemProbes, FindOnLinuxEveryCapabilityTheTestsAskFor) {
    EXPECT_EQ(Lacking({TCapability::SymbolicLinks, TCapability::Fifos, TCapability::PosixRights,
                       TCapability::Devices, TCapability::ProcFiles, TCapability::PseudoTerminals}),
              "");
}
#endif

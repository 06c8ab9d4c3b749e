// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

// Registers the standard and progress bar control classes before any test runs, as windows of an
// unregistered class can't be created.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    return RUN_ALL_TESTS();
}

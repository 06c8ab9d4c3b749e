// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowPlacement.h"

#include "MainForm.h"
#include "MainWindow.h"
#include "ProgramRun.h"
#include "TempFolder.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Checks where a window is put: first the arithmetic of CentredIn on plain rectangles, then a real
// TMainWindow on a desktop of two screens. That desktop exists only in a child process: the last
// test describes it in a file, names the file in QT_QPA_PLATFORM and runs this same program,
// filtered to the middle test, which skips itself otherwise. In the table, half the spare room is
// added to the area's corner and fractions are cut: 30 + (503 - 258) / 2 gives 152. A window
// larger than the area starts at the area's edge.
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

// Run by the test below, in a test program of its own on two screens.
TEST(WindowPlacement, OnTwoScreensTheMainWindowOpensWhereThePointerIs) {
    if (QGuiApplication::screens().size() != 2) {
        GTEST_SKIP() << "needs the two screens the next test gives it";
    }
    struct TCase {
        const char* Name;
        QPoint Pointer;
        QPoint Expected;
    };
    // The places fit a window of 481 × 229: (1920 - 481) / 2 gives 719, and on the second screen
    // 1920 + (1280 - 481) / 2 gives 2319.
    const TCase cases[] = {
        {"pointer on the first, 1920 × 1080", {100, 100}, {719, 425}},
        {"pointer on the second, 1280 × 800 right of it", {2000, 700}, {2319, 285}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The pointer must be there first: the place is read right after construction, without a
        // show.
        QCursor::setPos(c.Pointer);
        TMainForm form;
        const TMainWindow window(form);
        EXPECT_EQ(window.pos(), c.Expected);
    }
}

#ifdef __linux__
TEST(WindowPlacement, TheMainWindowFollowsThePointerAcrossScreens) {
    const TTempFolder folder;
    folder.Write("screens.json",
                 R"({"screens": [
                     {"name": "A", "x": 0, "y": 0, "width": 1920, "height": 1080},
                     {"name": "B", "x": 1920, "y": 0, "width": 1280, "height": 800}]})");
    const char* previous = std::getenv("QT_QPA_PLATFORM");
    // A copy, because setenv may invalidate what getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    const std::string platform = "offscreen:configfile=" + (folder / "screens.json").string();
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    const TProgramResult result = RunProgram(
        "/proc/self/exe",
        {"--gtest_filter=WindowPlacement.OnTwoScreensTheMainWindowOpensWhereThePointerIs"},
        folder.Path());
    if (previous != nullptr) {
        ::setenv("QT_QPA_PLATFORM", saved.c_str(), 1);
    } else {
        ::unsetenv("QT_QPA_PLATFORM");
    }

    EXPECT_EQ(result.Status, 0) << result.Out;
    // A skipped test also exits with 0, so the status alone would not prove that the places were
    // checked.
    EXPECT_NE(result.Out.find("[  PASSED  ] 1 test."), std::string::npos) << result.Out;
    EXPECT_EQ(result.Out.find("SKIPPED"), std::string::npos) << result.Out;
}
#endif

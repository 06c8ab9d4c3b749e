// SPDX-License-Identifier: GPL-3.0-or-later

// The window tests run headless unless the caller picks a platform (QT_QPA_PLATFORM=xcb to
// watch them on a display), with Qt's Polish texts as the program has them, and never near the
// user's own settings.
#include "Application.h"
#include "TempFolder.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const TTempFolder config;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.Path().string()));
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zestawnik"));
    InstallQtPolishTexts(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

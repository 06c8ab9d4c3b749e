// The window tests run headless unless the caller picks a platform (QT_QPA_PLATFORM=xcb to
// watch them on a display), with Qt's Polish texts as the program has them.
#include "QtTranslations.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zestawnik"));
    InstallQtPolishTranslations();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

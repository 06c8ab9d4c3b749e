// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

#include <memory>

class QTranslator;

// The application, made where a display can be reached. Where none can (no platform starts, or
// it starts with no screen), the program ends with a Polish message on standard error that names
// zestawnik-cli as the way to make the list there, and exit status 1, in place of Qt's English
// advice and abort; what Qt said meanwhile is held back.
// Qt's own texts (the buttons of standard boxes, context menus) are Polish too.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv);

// Installs Qt's own Polish texts, whatever the system's language, owned by the application; null
// when they are not on the machine (Debian's qt6-translations-l10n holds them).
QTranslator* InstallQtPolishTexts(QCoreApplication& application);

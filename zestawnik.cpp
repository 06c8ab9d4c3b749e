// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start-up: the application, the main window with the choices kept from the last
// start, the hidden folder chooser, the folder named on the command line and the event loop, in
// that order.
#include "Application.h"
#include "FolderArgument.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowSettings.h"

#include <QSettings>

int main(int argc, char** argv) {
    const auto application = MakeApplication(argc, argv);
    // The title also heads the box that reports a failed run.
    QApplication::setApplicationName(QStringLiteral("Zestawnik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("zestawnik"));

    // The only place the user's settings are read; the window writes through this object.
    QSettings store(QStringLiteral("Zestawnik"), QStringLiteral("Zestawnik"));
    TWindowSettings settings(store);

    TForm1 mainWindow;
    Form1 = &mainWindow;
    settings.Restore(mainWindow);
    mainWindow.SetSettings(&settings);
    mainWindow.show();

    // Owned by the main window; hidden until its "Wybierz" shows it, then at the window's folder.
    Form2 = new TForm2(&mainWindow);
    mainWindow.SetChooser(Form2);
    // Last, so that a folder from the desktop wins over any the windows start with.
    OpenFolderArgument(mainWindow, *Form2, QApplication::arguments());

    return QApplication::exec();
}

// The program's start-up: the application, the main window, the hidden folder chooser and the
// event loop, in that order.
#include "QtTranslations.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The title also heads the box that reports a failed run.
    QApplication::setApplicationName(QStringLiteral("Zestawnik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("zestawnik"));
    InstallQtPolishTranslations();

    TForm1 mainWindow;
    Form1 = &mainWindow;
    mainWindow.show();

    // Owned by the main window; hidden until its "Wybierz" shows it.
    Form2 = new TForm2(&mainWindow);
    mainWindow.SetChooser(Form2);

    return QApplication::exec();
}

// The program's start-up: the application, the main window, the hidden folder chooser, the folder
// named on the command line and the event loop, in that order.
#include "Application.h"
#include "FolderArgument.h"
#include "Unit1.h"
#include "Unit2.h"

int main(int argc, char** argv) {
    const auto application = MakeApplication(argc, argv);
    // The title also heads the box that reports a failed run.
    QApplication::setApplicationName(QStringLiteral("Zestawnik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("zestawnik"));

    TForm1 mainWindow;
    Form1 = &mainWindow;
    mainWindow.show();

    // Owned by the main window; hidden until its "Wybierz" shows it.
    Form2 = new TForm2(&mainWindow);
    mainWindow.SetChooser(Form2);
    // Last, so that a folder from the desktop wins over any the windows start with.
    OpenFolderArgument(mainWindow, *Form2, QApplication::arguments());

    return QApplication::exec();
}

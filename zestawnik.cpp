// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start-up: the usage or the version where they are asked for, the application,
// the main window with the choices kept from the last start, the hidden folder chooser, the
// folder named on the command line and the event loop, in that order.
#include "Application.h"
#include "FolderArgument.h"
#include "Platform.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowCommandLine.h"
#include "WindowSettings.h"

#include <QSettings>
#include <QStringList>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int Print(const TCommandLineAnswer& answer) {
    UseUtf8Console();
    std::fputs(answer.Output.c_str(), stdout);
    std::fputs(answer.Error.c_str(), stderr);
    return answer.Status;
}

std::vector<std::string> Utf8Arguments(const QStringList& arguments) {
    std::vector<std::string> utf8;
    for (const QString& argument : arguments) {
        utf8.push_back(argument.toStdString());
    }
    return utf8;
}

} // namespace

int main(int argc, char** argv) {
    // The usage and the version need no display. Anything else waits for Qt to take its own
    // arguments ("-platform", "-style", ...).
    if (const auto early = ReadWindowCommandLine(CommandLineArguments(argc, argv)).Answer;
        early && early->Status == 0) {
        return Print(*early);
    }
    const auto application = MakeApplication(argc, argv);
    const TWindowCommandLine commandLine =
        ReadWindowCommandLine(Utf8Arguments(QApplication::arguments()));
    if (commandLine.Answer) {
        return Print(*commandLine.Answer);
    }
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
    QStringList folders;
    for (const std::string& folder : commandLine.Folders) {
        folders << QString::fromStdString(folder);
    }
    OpenFolderArgument(mainWindow, *Form2, folders);

    return QApplication::exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start-up: the usage or the version where they are asked for, the application,
// the main form with the choices kept from the last start and its window, the hidden folder
// chooser, the folder named on the command line and the event loop, in that order.
#include "Application.h"
#include "BuiltInWorkbook.h"
#include "Console.h"
#include "FolderArgument.h"
#include "FolderBrowser.h"
#include "FolderChooser.h"
#include "MainForm.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "QtSettingsStore.h"
#include "UiPlatform.h"
#include "WindowCommandLine.h"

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

std::vector<std::filesystem::path> FolderPaths(const std::vector<std::string>& folders) {
    std::vector<std::filesystem::path> paths;
    paths.reserve(folders.size());
    for (const std::string& folder : folders) {
        paths.push_back(PathOf(QString::fromStdString(folder)));
    }
    return paths;
}

} // namespace

int main(int argc, char** argv) {
    // The usage, the version and a usage error need no display: Qt's own options ("-platform",
    // "-style", ...) set aside, the rest is the program's.
    if (const auto early =
            ReadWindowCommandLine(WithoutToolkitOptions(CommandLineArguments(argc, argv))).Answer) {
        return Print(*early);
    }
    const auto application = MakeApplication(argc, argv);
    const TWindowCommandLine commandLine =
        ReadWindowCommandLine(Utf8Arguments(QApplication::arguments()));
    if (commandLine.Answer) {
        return Print(*commandLine.Answer);
    }
    // The title also heads the box that reports a failed run.
    QApplication::setApplicationName(QString::fromUtf8(ProgramTitle.data(), ProgramTitle.size()));
    QGuiApplication::setDesktopFileName(QStringLiteral("zestawnik"));

    // The only place the user's settings are read; the form writes through this store.
    QSettings settings(QStringLiteral("Zestawnik"), QStringLiteral("Zestawnik"));
    TQtSettingsStore store(settings);
    TMainForm form(BuiltInWorkbook());
    form.Restore(store);
    form.KeepChoicesIn(&store);
    // At the form's folder; it outlives the chooser that draws it.
    TFolderBrowser browser(form, MachineDrives());

    TMainWindow mainWindow(form);
    mainWindow.show();
    // Owned by the main window; hidden until its "Wybierz" shows it.
    auto* chooser = new TFolderChooser(browser, &mainWindow);
    mainWindow.SetChooser(chooser, &browser);
    // Last, so that a folder from the desktop wins over any the windows start with.
    if (const auto notice = OpenFolderArgument(browser, FolderPaths(commandLine.Folders))) {
        ShowNotice(&mainWindow, *notice);
    }

    return QApplication::exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderArgument.h"

#include "DirectoryListBox.h"
#include "FileError.h"
#include "MessageBox.h"
#include "UiPlatform.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace {

void ShowFailure(TForm1& mainWindow, const QString& text) {
    ShowMessageBox(&mainWindow, TBoxIcon::Error, QApplication::applicationDisplayName(), text);
}

// Why the path leads to no folder; empty when it leads to one.
std::error_code WhyNoFolder(const std::filesystem::path& path) {
    std::error_code reason;
    if (std::filesystem::is_directory(path, reason) || reason) {
        return reason;
    }
    return std::make_error_code(std::errc::not_a_directory);
}

} // namespace

void OpenFolderArgument(TForm1& mainWindow, TForm2& chooser, const QStringList& folders) {
    if (folders.isEmpty()) {
        return;
    }
    if (folders.size() > 1) {
        ShowFailure(mainWindow,
                    QStringLiteral("Podano więcej niż jeden katalog; Zestawnik otwiera jeden."));
        return;
    }
    const std::filesystem::path named = PathOf(folders.front());
    // A relative name, with the working folder gone from under the program, is kept as it is and
    // found to lead nowhere.
    std::error_code noWorkingFolder;
    std::filesystem::path folder = std::filesystem::absolute(named, noWorkingFolder);
    folder = noWorkingFolder ? named : folder.lexically_normal();
    if (const std::error_code reason = WhyNoFolder(folder)) {
        ShowFailure(
            mainWindow,
            QString::fromUtf8(TFileError("Nie można otworzyć katalogu", folder, reason).what()));
        return;
    }
    chooser.OpenFolder(folder);
    mainWindow.SetSourceFolder(chooser.DirectoryListBox1->Directory());
}

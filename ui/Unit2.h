// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <filesystem>
#include <vector>

class QCloseEvent;
class QPushButton;
class QShowEvent;
class TDirectoryListBox;
class TDriveComboBox;
class TFileListBox;
class TForm1;

// The folder chooser: drives, folders and the chosen folder's files. It lives hidden until the
// main window's "Wybierz" shows it and keeps its place between showings.
class TForm2 : public QWidget {
public:
    // Starts at the main window's folder, or at the program's working folder while the main
    // window shows none, offering the machine's drives.
    explicit TForm2(TForm1* mainWindow);
    // Starts at the folder, offering the given drives.
    TForm2(TForm1* mainWindow, std::vector<std::filesystem::path> drives,
           const std::filesystem::path& startFolder);

    // Stands in the folder, on the drive that holds it, as if the user had browsed there.
    void OpenFolder(const std::filesystem::path& folder);
    // Reads the file list again when it shows the folder.
    void RefreshFileList(const std::filesystem::path& folder);

    void FormCreate();
    void DirectoryListBox1Change();
    void DriveComboBox2Change();
    void Button1Click();
    void Button2Click();
    void FormClose();

    TDirectoryListBox* DirectoryListBox1;
    TDriveComboBox* DriveComboBox2;
    QPushButton* Button1;
    QPushButton* Button2;
    TFileListBox* FileListBox1;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TForm1* MainWindow;
};

// The program's folder chooser, made by the start-up right after the main window.
extern TForm2* Form2;

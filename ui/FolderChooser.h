// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QCloseEvent;
class QComboBox;
class QPushButton;
class QShowEvent;
class TDirectoryListBox;
class TFileListBox;
class TFolderBrowser;

// The folder chooser: draws the browser (drives, folders and the folder's files) and forwards
// what the user does to it. It lives hidden until the main window's "Wybierz" shows it, owned by
// that window, modal over it, and keeps its place between showings.
class TFolderChooser : public QWidget {
public:
    TFolderChooser(TFolderBrowser& browser, QWidget* mainWindow);
    ~TFolderChooser() override;
    TFolderChooser(const TFolderChooser&) = delete;
    TFolderChooser& operator=(const TFolderChooser&) = delete;

    TDirectoryListBox* folderList;
    QComboBox* driveBox;
    QPushButton* chooseButton;
    QPushButton* cancelButton;
    TFileListBox* fileList;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Draw();

    TFolderBrowser& Browser;
};

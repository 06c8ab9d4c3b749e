// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListWidget>

#include <filesystem>
#include <map>
#include <vector>

class QKeyEvent;

// A directory list: the folders from the drive's root down to the current folder, then the
// current folder's sub-folders in name order, hidden ones left out. Double-click or Enter on an
// item opens that folder.
class TDirectoryListBox : public QListWidget {
    Q_OBJECT

public:
    // Starts at the folder, on the drive whose root is given.
    TDirectoryListBox(const std::filesystem::path& drive, const std::filesystem::path& folder,
                      QWidget* parent);

    const std::filesystem::path& Drive() const { return DriveRoot; }
    const std::filesystem::path& Directory() const { return Folder; }

    // Opens the folder; emits DirectoryChanged when it differs from the current one.
    void SetDirectory(const std::filesystem::path& folder);
    // Moves to another drive, to the folder last open on it (at first its root).
    void SetDrive(const std::filesystem::path& drive);
    // Reads the current folder's sub-folders again.
    void Update();

signals:
    void DirectoryChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OpenItem(const QListWidgetItem* item);

    std::filesystem::path DriveRoot;
    std::filesystem::path Folder;
    std::map<std::filesystem::path, std::filesystem::path> FolderOnDrive;
    std::vector<std::filesystem::path> ItemFolders; // the folder of each item, by row
};

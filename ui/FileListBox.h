// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListWidget>

#include <filesystem>
#include <string>
#include <vector>

// The file list of one folder: exactly the names the engine's folder listing gives, in its
// order, so the list shows the files in the order a run reads them. Grey text, no icons.
class TFileListBox : public QListWidget {
public:
    explicit TFileListBox(QWidget* parent);

    // Shows the files of the folder, read from disk.
    void SetDirectory(const std::filesystem::path& folder);
    const std::filesystem::path& Directory() const { return Folder; }
    // Reads the folder again.
    void Update();
    // The names shown, as the engine listed them.
    const std::vector<std::string>& Names() const { return Files; }

private:
    std::filesystem::path Folder;
    std::vector<std::string> Files;
};

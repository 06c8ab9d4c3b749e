// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListWidget>

#include <cstddef>
#include <vector>

class QKeyEvent;
struct TFolderItem;

// A directory list: the folders from the drive's root down to the current folder, open, then the
// current folder's sub-folders, closed, each indented by its depth. Double-click or Enter on a
// line tells which line is to be opened.
class TDirectoryListBox : public QListWidget {
    Q_OBJECT

public:
    explicit TDirectoryListBox(QWidget* parent);

    // Shows the lines, the current folder's selected.
    void SetItems(const std::vector<TFolderItem>& items, std::size_t current);

signals:
    void ItemOpened(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Open(const QListWidgetItem* item);
};

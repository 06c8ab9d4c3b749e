// SPDX-License-Identifier: GPL-3.0-or-later

#include "DirectoryListBox.h"

#include "FolderBrowser.h"
#include "ListItemDelegate.h"
#include "UiPlatform.h"

#include <QKeyEvent>

namespace {

constexpr int ItemHeight = 16;
constexpr int IndentStep = 8;

} // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent) {
    // The view does not take ownership of a delegate, so the list is made its parent to have it
    // deleted with the list.
    setItemDelegate(new TListItemDelegate(ItemHeight, IndentStep, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, &TDirectoryListBox::Open);
}

void TDirectoryListBox::SetItems(const std::vector<TFolderItem>& items, std::size_t current) {
    clear();
    const QIcon openFolder = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedFolder = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const TFolderItem& folder : items) {
        auto* item = new QListWidgetItem(folder.Open ? openFolder : closedFolder,
                                         PathText(folder.Label), this);
        item->setData(TListItemDelegate::IndentRole, folder.Depth);
    }
    // Lines are added in the order of items to an emptied list, so a position in items is also a
    // row, here and in ItemOpened.
    setCurrentRow(static_cast<int>(current));
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Open(currentItem());
        // Enter stops here; the base class would also emit its activated signal.
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TDirectoryListBox::Open(const QListWidgetItem* item) {
    // There is no current item in an empty list, and Enter then emits nothing.
    if (item != nullptr) {
        emit ItemOpened(row(item));
    }
}

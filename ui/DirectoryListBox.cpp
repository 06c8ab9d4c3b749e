// SPDX-License-Identifier: GPL-3.0-or-later

#include "DirectoryListBox.h"

#include "FileError.h"
#include "FolderListing.h"
#include "ListItemDelegate.h"
#include "UiPlatform.h"
#include "Utf8Path.h"

#include <QKeyEvent>

#include <string>

namespace {

constexpr int ItemHeight = 16;
constexpr int IndentStep = 8;

// An absolute path without "." or ".." parts and without a trailing separator.
std::filesystem::path Normalized(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored).lexically_normal();
    if (!absolute.has_filename() && absolute != absolute.root_path()) {
        absolute = absolute.parent_path();
    }
    return absolute;
}

// The folder's visible sub-folders; none for a folder that cannot be read.
std::vector<std::string> SubFolders(const std::filesystem::path& folder) {
    try {
        return ListSubFolders(folder);
    } catch (const TFileError&) {
        return {};
    }
}

} // namespace

TDirectoryListBox::TDirectoryListBox(const std::filesystem::path& drive,
                                     const std::filesystem::path& folder, QWidget* parent)
    : QListWidget(parent), DriveRoot(Normalized(drive)), Folder(Normalized(folder)) {
    setItemDelegate(new TListItemDelegate(ItemHeight, IndentStep, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, &TDirectoryListBox::OpenItem);
    Update();
}

void TDirectoryListBox::SetDirectory(const std::filesystem::path& folder) {
    const std::filesystem::path normalized = Normalized(folder);
    const bool changed = normalized != Folder;
    Folder = normalized;
    FolderOnDrive[DriveRoot] = Folder;
    Update();
    if (changed) {
        emit DirectoryChanged();
    }
}

void TDirectoryListBox::SetDrive(const std::filesystem::path& drive) {
    const std::filesystem::path root = Normalized(drive);
    if (root == DriveRoot) {
        return;
    }
    FolderOnDrive[DriveRoot] = Folder;
    DriveRoot = root;
    const auto known = FolderOnDrive.find(root);
    SetDirectory(known == FolderOnDrive.end() ? root : known->second);
}

void TDirectoryListBox::Update() {
    clear();
    ItemFolders.clear();
    const QIcon openFolder = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedFolder = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [&](const QString& text, const std::filesystem::path& path, int depth,
                   const QIcon& icon) {
        auto* item = new QListWidgetItem(icon, text, this);
        item->setData(TListItemDelegate::IndentRole, depth);
        ItemFolders.push_back(path);
    };

    add(PathText(DriveRoot), DriveRoot, 0, openFolder);
    std::filesystem::path path = DriveRoot;
    int depth = 0;
    for (const auto& part : Folder.lexically_relative(DriveRoot)) {
        if (part == ".") {
            continue;
        }
        path /= part;
        add(PathText(part), path, ++depth, openFolder);
    }
    setCurrentRow(count() - 1);
    for (const auto& name : SubFolders(Folder)) {
        add(FileNameText(name), Folder / PathFromUtf8(name), depth + 1, closedFolder);
    }
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OpenItem(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TDirectoryListBox::OpenItem(const QListWidgetItem* item) {
    if (item == nullptr) {
        return;
    }
    // Opening rebuilds the list, so take the folder before the item goes.
    const std::filesystem::path folder = ItemFolders[static_cast<std::size_t>(row(item))];
    SetDirectory(folder);
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileListBox.h"

#include "FileError.h"
#include "FolderListing.h"
#include "ListItemDelegate.h"
#include "UiPlatform.h"

#include <utility>

namespace {

constexpr int ItemHeight = 13;

} // namespace

TFileListBox::TFileListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TListItemDelegate(ItemHeight, 0, this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette grey = palette();
    // The grey of disabled text on Windows, dark enough to read on white.
    grey.setColor(QPalette::Text, QColor(128, 128, 128));
    setPalette(grey);
}

void TFileListBox::SetDirectory(const std::filesystem::path& folder) {
    Folder = folder;
    Update();
}

void TFileListBox::Update() {
    std::vector<std::string> names;
    try {
        names = ListFolderFiles(Folder);
    } catch (const TFileError&) {
        // A folder that cannot be read shows no files; a run on it reports why.
    }
    Files = std::move(names);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(Files.size()));
    for (const auto& name : Files) {
        texts.append(FileNameText(name));
    }
    clear();
    addItems(texts);
}

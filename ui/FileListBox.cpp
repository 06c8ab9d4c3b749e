// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileListBox.h"

#include "ListItemDelegate.h"
#include "UiPlatform.h"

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

void TFileListBox::SetNames(const std::vector<std::string>& names) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(names.size()));
    for (const auto& name : names) {
        texts.append(FileNameText(name));
    }
    clear();
    addItems(texts);
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListItemDelegate.h"

// Shifts each item right by its level times the indent step and leaves the drawing itself to Qt's
// styled delegate.
TListItemDelegate::TListItemDelegate(int itemHeight, int indentStep, QObject* parent)
    : QStyledItemDelegate(parent), ItemHeight(itemHeight), IndentStep(indentStep) {}

void TListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem indented(option);
    // Only the left edge moves, so the item gets narrower; one without IndentRole data reads as
    // level 0.
    indented.rect.setLeft(option.rect.left() + IndentStep * index.data(IndentRole).toInt());
    QStyledItemDelegate::paint(painter, indented, index);
}

QSize TListItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QSize natural = QStyledItemDelegate::sizeHint(option, index);
    // The width includes the shift made in paint.
    return {natural.width() + IndentStep * index.data(IndentRole).toInt(), ItemHeight};
}

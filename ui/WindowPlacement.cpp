// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowPlacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Where a span of `length` starts centred in [start, start + room), kept inside it when it fits.
int CentredStart(int length, int start, int room) {
    const int centred = start + (room - length) / 2;
    return std::max(start, std::min(centred, start + room - length));
}

} // namespace

QPoint CentredIn(QSize window, QRect available) {
    return {CentredStart(window.width(), available.left(), available.width()),
            CentredStart(window.height(), available.top(), available.height())};
}

void CentreOnPointerScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    // The frame is known once the window was shown; before that, its inside is what is placed.
    window.move(CentredIn(window.frameGeometry().size(), screen->availableGeometry()));
}

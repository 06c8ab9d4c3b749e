// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top left corner of a window of this size centred in the available area, moved in so that
// the window stays inside it; a window larger than the area starts at the area's top left.
QPoint CentredIn(QSize window, QRect available);

// Centres the window in the available area (the screen less its panels) of the screen that holds
// the pointer, the primary screen when none does.
void CentreOnPointerScreen(QWidget& window);

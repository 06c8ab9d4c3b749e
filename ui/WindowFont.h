// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;
class QWidget;

// Gives the widget and its children the family at the pixel size. Where the family is missing,
// the platform's sans serif takes its place, at the largest pixel size up to `largestFallback`
// at which every text of the widget and its children fits whole inside its control.
void UseFont(QWidget& widget, const QString& family, int pixelSize, int largestFallback,
             bool bold = false);

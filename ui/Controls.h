// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "MainWindowControls.h"

class QWidget;

// The control of a window's table row, made in its parent (the window, or the group it stands
// in), named by its role and put at its place.
QWidget* MakeControl(const TControlRow& row, QWidget* parent);

// Whether the tab key stops at a control of the kind.
bool TakesFocus(TControlKind kind);

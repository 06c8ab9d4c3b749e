// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "MainWindowControls.h"

#include <windows.h>

// The window class that draws a control of the kind.
const wchar_t* ClassOf(TControlKind kind);

// The styles a control of the kind is made with: shown, and a stop of the tab key where it takes
// the focus.
DWORD StyleOf(TControlKind kind);

// The extended styles: a sunken edge round a field.
DWORD ExtendedStyleOf(TControlKind kind);

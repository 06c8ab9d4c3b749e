// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controls.h"

#include <commctrl.h>

// Translates a control's kind into the window class, style and extended style it is created with.
// The three answers have to match: a kind that falls to the default here gets the BUTTON class,
// and its BS_ style alone makes it a push button, check box, radio button or group frame.
const wchar_t* ClassOf(TControlKind kind) {
    switch (kind) {
    case TControlKind::Edit:
    case TControlKind::Password:
        return WC_EDITW;
    case TControlKind::Label:
        return WC_STATICW;
    case TControlKind::Bar:
        return PROGRESS_CLASSW;
    default:
        return WC_BUTTONW;
    }
}

DWORD StyleOf(TControlKind kind) {
    switch (kind) {
    case TControlKind::Button:
        return WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    case TControlKind::Edit:
        return WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    case TControlKind::Password:
        return WS_VISIBLE | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL;
    case TControlKind::Check:
        return WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    case TControlKind::Radio:
        return WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    case TControlKind::Group:
        return WS_VISIBLE | BS_GROUPBOX;
    case TControlKind::Label:
        return WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    case TControlKind::Bar:
        // No WS_VISIBLE: a bar is created hidden and has to be shown separately.
        return 0;
    }
    return 0;
}

DWORD ExtendedStyleOf(TControlKind kind) {
    return kind == TControlKind::Edit || kind == TControlKind::Password ? WS_EX_CLIENTEDGE : 0;
}

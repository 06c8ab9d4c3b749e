// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "MainWindowControls.h"

#include <array>

// The sending window's client area at 96 DPI.
inline constexpr int SendWindowWidth = 321;
inline constexpr int SendWindowHeight = 233;

// The window "Wysyłanie raportów" in tab order, then the bar and the labels; "Wysłano N z M" is
// the form's, put in progressLabel by each view.
inline constexpr std::array<TControlRow, 14> SendWindowControls{{
    {"serverEdit", TControlKind::Edit, "", "", {120, 12, 189, 21}},
    {"portEdit", TControlKind::Edit, "", "", {120, 40, 57, 21}},
    {"userEdit", TControlKind::Edit, "", "", {120, 68, 189, 21}},
    {"passwordEdit", TControlKind::Password, "", "", {120, 96, 189, 21}},
    {"senderEdit", TControlKind::Edit, "", "", {120, 124, 189, 21}},
    {"sendButton", TControlKind::Button, "Wyślij", "", {152, 196, 75, 25}},
    {"cancelButton", TControlKind::Button, "Anuluj", "", {234, 196, 75, 25}},
    {"progressBar", TControlKind::Bar, "", "", {12, 156, 297, 16}},
    {"progressLabel", TControlKind::Label, "", "", {12, 176, 297, 13}},
    {"serverLabel", TControlKind::Label, "Serwer", "", {12, 16, 100, 13}},
    {"portLabel", TControlKind::Label, "Port", "", {12, 44, 100, 13}},
    {"userLabel", TControlKind::Label, "Użytkownik", "", {12, 72, 100, 13}},
    {"passwordLabel", TControlKind::Label, "Hasło", "", {12, 100, 100, 13}},
    {"senderLabel", TControlKind::Label, "Adres nadawcy", "", {12, 128, 100, 13}},
}};

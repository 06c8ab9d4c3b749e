// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "MainWindowControls.h"

#include <array>

// The sending window's client area at 96 DPI.
inline constexpr int SendWindowWidth = 381;
// The height leaves the same margin of 12 under the last row as the width leaves at the right: the
// buttons end at 298 + 25 = 323, and 323 + 12 = 335; the wide edits end at 180 + 189 = 369, and
// 369 + 12 = 381. Each row below gives left, top, width and height, so a row that is added or
// moved changes these sums. The edits stand 28 apart, from 12 down to 180, and each label is 4
// below the top of its edit, so an edit and its label must move together, along with everything
// under them.
inline constexpr int SendWindowHeight = 335;

// The window "Wysyłanie raportów" in tab order, then the bar and the labels; "Wysłano N z M" is
// the form's, put in progressLabel by each view.
inline constexpr std::array<TControlRow, 20> SendWindowControls{{
    {"serverEdit", TControlKind::Edit, "", "", {180, 12, 189, 21}},
    {"portEdit", TControlKind::Edit, "", "", {180, 40, 57, 21}},
    {"userEdit", TControlKind::Edit, "", "", {180, 68, 189, 21}},
    {"passwordEdit", TControlKind::Password, "", "", {180, 96, 189, 21}},
    {"senderEdit", TControlKind::Edit, "", "", {180, 124, 189, 21}},
    {"rateEdit", TControlKind::Edit, "", "", {180, 152, 57, 21}},
    {"authorityEdit", TControlKind::Edit, "", "", {180, 180, 189, 21}},
    {"resendBox",
     TControlKind::Check,
     "Wyślij ponownie niepewne i zmienione",
     "",
     {12, 210, 357, 17}},
    {"dryRunBox",
     TControlKind::Check,
     "Tylko zapisz wiadomości (.eml) w katalogu „do wysłania”",
     "",
     {12, 230, 357, 17}},
    {"sendButton", TControlKind::Button, "Wyślij", "", {212, 298, 75, 25}},
    {"cancelButton", TControlKind::Button, "Anuluj", "", {294, 298, 75, 25}},
    {"progressBar", TControlKind::Bar, "", "", {12, 258, 357, 16}},
    {"progressLabel", TControlKind::Label, "", "", {12, 278, 357, 13}},
    {"serverLabel", TControlKind::Label, "Serwer", "", {12, 16, 160, 13}},
    {"portLabel", TControlKind::Label, "Port", "", {12, 44, 160, 13}},
    {"userLabel", TControlKind::Label, "Użytkownik", "", {12, 72, 160, 13}},
    {"passwordLabel", TControlKind::Label, "Hasło", "", {12, 100, 160, 13}},
    {"senderLabel", TControlKind::Label, "Adres nadawcy", "", {12, 128, 160, 13}},
    {"rateLabel", TControlKind::Label, "Wiadomości na minutę", "", {12, 156, 160, 13}},
    {"authorityLabel",
     TControlKind::Label,
     "Dodatkowy certyfikat (plik PEM)",
     "",
     {12, 184, 160, 13}},
}};

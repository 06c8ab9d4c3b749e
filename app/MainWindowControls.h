// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListOptions.h"

#include <array>
#include <string_view>

// What a control is; each window toolkit draws it with its own. A password field shows no text.
enum class TControlKind { Button, Edit, Password, Check, Radio, Group, Label, Bar };

// A control's place at 96 DPI, in pixels: left and top within its parent, width and height.
struct TControlPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const TControlPlace&) const = default;
};

// One control of a window: the role it is known by (to the views, their tests and the kept
// settings), its text in UTF-8, the group it stands in (empty: the window itself), its place in
// that parent, and for a box of a list option, the option.
struct TControlRow {
    std::string_view Role;
    TControlKind Kind;
    std::string_view Text;
    std::string_view Parent;
    TControlPlace Place;
    bool TListOptions::*Option = nullptr;
};

// The main window's client area at 96 DPI.
inline constexpr int MainWindowWidth = 481;
inline constexpr int MainWindowHeight = 229;

// The main window's controls in tab order, then those the tab key passes by: the progress bar,
// the labels, and the groups, each after the boxes in it. The version label's text is each
// view's own.
inline constexpr std::array<TControlRow, 24> MainWindowControls{{
    // "Start" gives the bottom of its room to the QSO check's box: the group box has none free.
    {"startButton", TControlKind::Button, "Start", "", {296, 64, 161, 89}},
    {"chooseButton", TControlKind::Button, "Wybierz", "", {384, 24, 73, 25}},
    {"folderEdit", TControlKind::Edit, "", "", {24, 24, 337, 21}},
    {"emailBox",
     TControlKind::Check,
     "e-mail",
     "contentsGroup",
     {16, 80, 97, 17},
     &TListOptions::Email},
    {"operatorsBox",
     TControlKind::Check,
     "operator",
     "contentsGroup",
     {16, 96, 97, 17},
     &TListOptions::Operators},
    {"nameBox",
     TControlKind::Check,
     "nazwisko i imię",
     "contentsGroup",
     {16, 112, 97, 17},
     &TListOptions::Name},
    {"addressBox",
     TControlKind::Check,
     "adres",
     "contentsGroup",
     {16, 128, 97, 17},
     &TListOptions::Address},
    {"pointsBox",
     TControlKind::Check,
     "punkty",
     "contentsGroup",
     {16, 64, 97, 17},
     &TListOptions::Points},
    {"addressAsWholeBox",
     TControlKind::Check,
     "Adres jako całość",
     "contentsGroup",
     {128, 128, 113, 17},
     &TListOptions::AddressAsWhole},
    {"qsoCountBox",
     TControlKind::Check,
     "liczba QSO",
     "contentsGroup",
     {16, 48, 81, 17},
     &TListOptions::QsoCount},
    // Shows only that the call sign is always written.
    {"callSignBox", TControlKind::Check, "znak", "contentsGroup", {16, 16, 97, 17}},
    {"categoryBox",
     TControlKind::Check,
     "kategoria --------->",
     "contentsGroup",
     {16, 32, 105, 17},
     &TListOptions::Category},
    {"wholeCategoryButton",
     TControlKind::Radio,
     "cała kategoria",
     "categoryGroup",
     {8, 16, 105, 17}},
    {"firstLetterButton",
     TControlKind::Radio,
     "pierwsza litera",
     "categoryGroup",
     {8, 32, 105, 17}},
    // In the free room right of "e-mail", "operator" and "nazwisko i imię", under the category's
    // group.
    {"cabrillo3Box",
     TControlKind::Check,
     "Cabrillo 3",
     "contentsGroup",
     {128, 80, 113, 17},
     &TListOptions::Cabrillo3},
    {"workbookBox", TControlKind::Check, "arkusz XLSX", "contentsGroup", {128, 96, 113, 17}},
    {"utf8Box",
     TControlKind::Check,
     "lista w UTF-8",
     "contentsGroup",
     {128, 112, 113, 17},
     &TListOptions::Utf8},
    {"qsoCheckBox", TControlKind::Check, "kontrola QSO", "", {296, 160, 161, 17}},
    {"endButton", TControlKind::Button, "Koniec", "", {296, 184, 161, 25}},
    // Along the window's bottom edge.
    {"progressBar", TControlKind::Bar, "", "", {0, 213, 481, 16}},
    {"folderLabel", TControlKind::Label, "Katalog źródłowy", "", {24, 10, 82, 13}},
    {"versionLabel", TControlKind::Label, "", "", {368, 0, 107, 11}},
    {"categoryGroup", TControlKind::Group, "Kategoria", "contentsGroup", {120, 16, 121, 57}},
    {"contentsGroup", TControlKind::Group, "Zawartość listy", "", {24, 56, 249, 153}},
}};

// The main window's control of the role; the role has to be one of the table's.
const TControlRow& MainWindowControl(std::string_view role);

// The control's place in the main window's client area: its own plus its groups' places.
TControlPlace InMainWindow(const TControlRow& control);

// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowControls.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// Finds the main window's controls by role and turns their places within groups into places within
// the window. A role missing from the table throws.
const TControlRow& MainWindowControl(std::string_view role) {
    const auto found = std::ranges::find(MainWindowControls, role, &TControlRow::Role);
    if (found == MainWindowControls.end()) {
        throw std::logic_error("the main window has no control " + std::string(role));
    }
    return *found;
}

TControlPlace InMainWindow(const TControlRow& control) {
    TControlPlace place = control.Place;
    for (std::string_view parent = control.Parent; !parent.empty();) {
        // For "wholeCategoryButton", left is 8 + 120 + 24 = 152 and top is 16 + 16 + 56 = 88.
        const TControlRow& group = MainWindowControl(parent);
        place.Left += group.Place.Left;
        place.Top += group.Place.Top;
        parent = group.Parent;
    }
    return place;
}

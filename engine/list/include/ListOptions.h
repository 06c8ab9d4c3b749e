// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How a category is stored: the whole value or its first letter (or first word).
enum TCategoryMode { cmWhole, cmFirstLetter };

// Which columns the participant list holds; the call sign is always written.
struct TListOptions {
    bool Category = true;
    TCategoryMode CategoryMode = cmFirstLetter;
    bool QsoCount = false;
    bool Points = false;
    bool Email = false;
    bool Operators = false;
    bool Name = false;
    bool Address = false;
    bool AddressAsWhole = true;
    // Read the Cabrillo 3 tags too: "EMAIL:", the category parts, the address parts.
    bool Cabrillo3 = false;
    // The list in UTF-8, every value decoded as the workbook decodes it and laid out by its
    // characters; otherwise the log's bytes as they are.
    bool Utf8 = false;

    bool operator==(const TListOptions&) const = default;
};

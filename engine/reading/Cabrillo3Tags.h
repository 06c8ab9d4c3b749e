// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The header tags of Cabrillo 3 that older logs do not have: "EMAIL:", the category split into
// parts and the address's city, state, postal code and country. Each counts only at the very
// start of a line, in upper case.

// Where a part's value is kept: the category parts in the order they are joined (that of the old
// single category line, then the rest), then the address parts.
enum TCabrillo3Part : std::size_t {
    c3CategoryOperator,
    c3CategoryBand,
    c3CategoryPower,
    c3CategoryMode,
    c3CategoryAssisted,
    c3CategoryStation,
    c3CategoryTransmitter,
    c3CategoryTime,
    c3CategoryOverlay,
    c3City,
    c3StateProvince,
    c3PostalCode,
    c3Country,
    c3PartCount,
};

// The Cabrillo 3 tag a line begins with: "EMAIL:", or a part and the length of its tag.
struct TCabrillo3Tag {
    enum TKind { None, Email, Part } Kind = None;
    TCabrillo3Part Slot = c3PartCount;
    std::size_t TagSize = 0;
};

TCabrillo3Tag Cabrillo3TagAt(std::string_view line);

// The parts of one log, the last line of each tag winning; empty where the log has none.
struct TCabrillo3Parts {
    std::array<std::string, c3PartCount> Values;

    // Keeps the value after the line's tag: trimmed as a category is, or stripped of spaces as
    // an address line is.
    void Keep(const TCabrillo3Tag& tag, std::string_view line);
    // The non-empty category parts joined by one space.
    std::string JoinedCategory() const;
    // The address lines the parts make, in the order they take free address columns: postal code
    // and city, state or province, country. Empty where the log has none.
    std::array<std::string, 3> AddressLines() const;
};

// SPDX-License-Identifier: GPL-3.0-or-later

#include "Cabrillo3Tags.h"

#include "Joined.h"
#include "TextHelpers.h"

#include <vector>

namespace {

// Recognises the Cabrillo 3 header tags at the start of a line and keeps the values that follow
// them. Cabrillo3TagAt chooses a table by the line's prefix and returns the slot and the tag's
// length; Keep needs both, with the same line, to cut out the value and store it in Values.
// JoinedCategory and AddressLines build their text from Values, so they reflect only the lines
// kept before the call.
struct TTagName {
    std::string_view Tag;
    TCabrillo3Part Slot;
};

constexpr TTagName CategoryTags[] = {
    {"CATEGORY-OPERATOR:", c3CategoryOperator},
    {"CATEGORY-BAND:", c3CategoryBand},
    {"CATEGORY-POWER:", c3CategoryPower},
    {"CATEGORY-MODE:", c3CategoryMode},
    {"CATEGORY-ASSISTED:", c3CategoryAssisted},
    {"CATEGORY-STATION:", c3CategoryStation},
    {"CATEGORY-TRANSMITTER:", c3CategoryTransmitter},
    {"CATEGORY-TIME:", c3CategoryTime},
    {"CATEGORY-OVERLAY:", c3CategoryOverlay},
};

// Some loggers spell the postal code with a second hyphen; both fill the same part.
constexpr TTagName AddressTags[] = {
    {"ADDRESS-CITY:", c3City},
    {"ADDRESS-STATE-PROVINCE:", c3StateProvince},
    {"ADDRESS-POSTALCODE:", c3PostalCode},
    {"ADDRESS-POSTAL-CODE:", c3PostalCode},
    {"ADDRESS-COUNTRY:", c3Country},
};

template <std::size_t N> TCabrillo3Tag PartTagAt(std::string_view line, const TTagName (&tags)[N]) {
    for (const TTagName& name : tags) {
        // Each tag in the tables ends with its colon, so none is a prefix of another and the
        // table's order cannot change the match.
        if (line.starts_with(name.Tag)) {
            return {TCabrillo3Tag::Part, name.Slot, name.Tag.size()};
        }
    }
    return {};
}

bool IsCategoryPart(TCabrillo3Part slot) {
    // Holds only while the category slots come first in the enum and c3CategoryOverlay is the last
    // of them.
    return slot <= c3CategoryOverlay;
}

} // namespace

TCabrillo3Tag Cabrillo3TagAt(std::string_view line) {
    if (line.starts_with("EMAIL:")) {
        // An email has no slot: c3PartCount is one past the end of Values, so this tag must not
        // reach Keep.
        return {TCabrillo3Tag::Email, c3PartCount, std::string_view("EMAIL:").size()};
    }
    if (line.starts_with("CATEGORY-")) {
        return PartTagAt(line, CategoryTags);
    }
    if (line.starts_with("ADDRESS-")) {
        return PartTagAt(line, AddressTags);
    }
    return {};
}

void TCabrillo3Parts::Keep(const TCabrillo3Tag& tag, std::string_view line) {
    // For "CATEGORY-BAND: 20M" TagSize is 14, which leaves " 20M" to be trimmed.
    const std::string_view value = line.substr(tag.TagSize);
    Values[tag.Slot] = IsCategoryPart(tag.Slot) ? StripOuterSpacesAndControls(value)
                                                : StripTrailingSpaces(StripLeadingSpaces(value));
}

std::string TCabrillo3Parts::JoinedCategory() const {
    std::vector<std::string> parts;
    for (std::size_t slot = c3CategoryOperator; slot <= c3CategoryOverlay; ++slot) {
        if (!Values[slot].empty()) {
            parts.push_back(Values[slot]);
        }
    }
    return Joined(parts, " ");
}

std::array<std::string, 3> TCabrillo3Parts::AddressLines() const {
    const std::string& postalCode = Values[c3PostalCode];
    const std::string& city = Values[c3City];
    // "00-001" and "Warszawa" give "00-001 Warszawa"; either one alone gets no stray space.
    const char* between = postalCode.empty() || city.empty() ? "" : " ";
    return {postalCode + between + city, Values[c3StateProvince], Values[c3Country]};
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the country table places a call.
struct TCallPlace {
    std::string Country;   // the entity's primary prefix, lower case: "sp", "dl", "k", "it9"
    std::string Continent; // lower case: "eu", "na"
    int CqZone = 0;
    int ItuZone = 0;
    // The DXCC entity's, where the country is one of the WAE list alone ("i" for "it9"); empty:
    // the country's own.
    std::string DxccEntity;
};

// The country table's answers for one call, found before its QSOs are valued.
struct TPlacedCall {
    const TCallPlace* Place = nullptr; // none: the table cannot place it
    std::string WpxPrefix;
};

// What scoring asks of the world outside the rules: the country table and the locators.
class TScoreLookup {
public:
    virtual ~TScoreLookup() = default;
    // The call's place; empty when the table cannot place it.
    virtual std::optional<TCallPlace> Place(std::string_view call) const = 0;
    // The call's prefix by the CQ WPX rules, upper case: "SP3", "K1", "Q0".
    virtual std::string WpxPrefix(std::string_view call) const = 0;
    // The great-circle distance in km between two locators' centres; empty when either is none.
    virtual std::optional<double> DistanceKm(std::string_view from, std::string_view to) const = 0;
};

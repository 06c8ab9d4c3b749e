// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountryLookup.h"

#include "Locator.h"
#include "WpxPrefix.h"

// Answers scoring's questions by passing each to the country table, the WPX rules or the locator
// distance, holding nothing but the table.
std::optional<TCallPlace> TCountryLookup::Place(std::string_view call) const {
    const std::optional<TCallCountry> country = Table.CountryOf(call);
    if (!country) {
        return std::nullopt;
    }
    // The DXCC entity is named only where it differs in kind: "i" beside "it9", but empty beside
    // "sp".
    return TCallPlace{.Country = std::string(country->Country),
                      .Continent = std::string(country->Continent),
                      .CqZone = country->CqZone,
                      .ItuZone = country->ItuZone,
                      .DxccEntity =
                          country->WaeOnly ? std::string(country->DxccEntity) : std::string()};
}

std::string TCountryLookup::WpxPrefix(std::string_view call) const {
    // Without the leading "::" the method would call itself without end.
    return ::WpxPrefix(call);
}

std::optional<double> TCountryLookup::DistanceKm(std::string_view from, std::string_view to) const {
    return LocatorDistance(from, to);
}

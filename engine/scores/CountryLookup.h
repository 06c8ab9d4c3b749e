// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CountryTable.h"
#include "ScoreLookup.h"

// What scoring asks of the world, answered by a country file's table, the WPX rules and the
// locators' great-circle distance.
class TCountryLookup : public TScoreLookup {
public:
    explicit TCountryLookup(TCountryTable table) : Table(std::move(table)) {}

    std::optional<TCallPlace> Place(std::string_view call) const override;
    std::string WpxPrefix(std::string_view call) const override;
    std::optional<double> DistanceKm(std::string_view from, std::string_view to) const override;
    // The table itself, for what scoring does not ask: an entity's name.
    const TCountryTable& Countries() const { return Table; }

private:
    TCountryTable Table;
};

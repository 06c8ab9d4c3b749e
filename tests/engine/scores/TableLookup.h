// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ScoreLookup.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// A country table of a few prefixes and a table of distances, for scoring tests.
class TTableLookup : public TScoreLookup {
public:
    // Calls by their longest listed prefix, upper case: {"SP", {"sp", "eu", 15, 28}}.
    std::map<std::string, TCallPlace, std::less<>> Prefixes;
    // Kilometres between two locators, either way round.
    std::map<std::pair<std::string, std::string>, double> Distances;

    std::optional<TCallPlace> Place(std::string_view call) const override;
    // The leading letters and digits up to the call's first run of digits; "0" added without one.
    std::string WpxPrefix(std::string_view call) const override;
    std::optional<double> DistanceKm(std::string_view from, std::string_view to) const override;
};

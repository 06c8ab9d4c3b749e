// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ScoreLookup.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The country table's answers for a run's calls, each call placed once (on the run's threads)
// however many QSOs name it; any other call is asked of the table. The calls' texts must outlive
// it.
class TPlacedCalls : public TScoreLookup {
public:
    TPlacedCalls(const TScoreLookup& lookup, const std::vector<std::string_view>& calls,
                 std::size_t jobs);

    std::optional<TCallPlace> Place(std::string_view call) const override;
    std::string WpxPrefix(std::string_view call) const override;
    std::optional<double> DistanceKm(std::string_view from, std::string_view to) const override;

private:
    // Calls share few places: each call holds its place's index among them.
    static constexpr std::uint32_t NoPlace = UINT32_MAX;
    struct TPlaced {
        std::uint32_t Place = NoPlace;
        std::string WpxPrefix;
    };
    const TScoreLookup& Lookup;
    std::vector<TCallPlace> Places;
    std::unordered_map<std::string_view, TPlaced> Calls;
};

// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlacedCalls.h"

#include "ParallelTasks.h"

#include <map>

TPlacedCalls::TPlacedCalls(const TScoreLookup& lookup, const std::vector<std::string_view>& calls,
                           std::size_t jobs)
    : Lookup(lookup) {
    std::vector<std::optional<TCallPlace>> places(calls.size());
    std::vector<std::string> prefixes(calls.size());
    RunInPieces(calls.size(), jobs, [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            places[i] = lookup.Place(calls[i]);
            prefixes[i] = lookup.WpxPrefix(calls[i]);
        }
    });
    std::map<std::string, std::uint32_t> indexes; // of each place, by all it holds
    Calls.reserve(calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        std::uint32_t index = NoPlace;
        if (const auto& place = places[i]) {
            std::string key = place->Country + '\x1f' + place->Continent + '\x1f' +
                              std::to_string(place->CqZone) + '\x1f' +
                              std::to_string(place->ItuZone) + '\x1f' + place->DxccEntity;
            index = indexes.try_emplace(std::move(key), static_cast<std::uint32_t>(Places.size()))
                        .first->second;
            if (index == Places.size()) {
                Places.push_back(*place);
            }
        }
        Calls.emplace(calls[i], TPlaced{index, std::move(prefixes[i])});
    }
}

std::optional<TCallPlace> TPlacedCalls::Place(std::string_view call) const {
    const auto found = Calls.find(call);
    if (found == Calls.end()) {
        return Lookup.Place(call);
    }
    if (found->second.Place == NoPlace) {
        return std::nullopt;
    }
    return Places[found->second.Place];
}

std::string TPlacedCalls::WpxPrefix(std::string_view call) const {
    const auto found = Calls.find(call);
    return found == Calls.end() ? Lookup.WpxPrefix(call) : found->second.WpxPrefix;
}

std::optional<double> TPlacedCalls::DistanceKm(std::string_view from, std::string_view to) const {
    return Lookup.DistanceKm(from, to);
}

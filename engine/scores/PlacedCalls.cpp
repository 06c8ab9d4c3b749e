// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlacedCalls.h"

#include "ParallelTasks.h"

#include <map>
#include <optional>
#include <string>

// Looks up the place and WPX prefix of the calls in pieces on several jobs, then numbers the
// distinct places in call order on the calling thread, and at the end points each placed call at
// its shared place.
TPlacedCalls::TPlacedCalls(const TScoreLookup& lookup, const std::vector<std::string_view>& calls,
                           std::size_t jobs)
    : Calls(calls.size()) {
    std::vector<std::optional<TCallPlace>> places(calls.size());
    RunInPieces(calls.size(), jobs, [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            // Each index has its own slot in vectors sized beforehand, so pieces that do not
            // overlap need no lock.
            places[i] = lookup.Place(calls[i]);
            Calls[i].WpxPrefix = lookup.WpxPrefix(calls[i]);
        }
    });
    constexpr std::uint32_t NoPlace = UINT32_MAX;
    std::vector<std::uint32_t> indexes(calls.size(), NoPlace);
    std::map<std::string, std::uint32_t> indexOf; // each place's, by all it holds
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (const auto& place = places[i]) {
            std::string key = place->Country + '\x1f' + place->Continent + '\x1f' +
                              std::to_string(place->CqZone) + '\x1f' +
                              std::to_string(place->ItuZone) + '\x1f' + place->DxccEntity;
            indexes[i] =
                indexOf.try_emplace(std::move(key), static_cast<std::uint32_t>(Places.size()))
                    .first->second;
            // A new key was given the index one past the end, so equality means its place is still
            // to be stored.
            if (indexes[i] == Places.size()) {
                Places.push_back(*place);
            }
        }
    }
    // Pointed at only once every place is held, so that none moves.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (indexes[i] != NoPlace) {
            Calls[i].Place = &Places[indexes[i]];
        }
    }
}

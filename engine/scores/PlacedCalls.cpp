// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlacedCalls.h"

#include "ParallelTasks.h"

TPlacedCalls::TPlacedCalls(const TScoreLookup& lookup, const std::vector<std::string_view>& calls,
                           std::size_t jobs)
    : Lookup(lookup) {
    std::vector<TPlaced> placed(calls.size());
    RunInPieces(calls.size(), jobs, [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            placed[i] = {lookup.Place(calls[i]), lookup.WpxPrefix(calls[i])};
        }
    });
    Calls.reserve(calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        Calls.emplace(calls[i], std::move(placed[i]));
    }
}

std::optional<TCallPlace> TPlacedCalls::Place(std::string_view call) const {
    const auto found = Calls.find(call);
    return found == Calls.end() ? Lookup.Place(call) : found->second.Place;
}

std::string TPlacedCalls::WpxPrefix(std::string_view call) const {
    const auto found = Calls.find(call);
    return found == Calls.end() ? Lookup.WpxPrefix(call) : found->second.WpxPrefix;
}

std::optional<double> TPlacedCalls::DistanceKm(std::string_view from, std::string_view to) const {
    return Lookup.DistanceKm(from, to);
}

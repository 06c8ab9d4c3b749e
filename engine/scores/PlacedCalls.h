// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ScoreLookup.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The country table's answers for a run's calls by their ids, each call placed once (on the
// run's threads) however many QSOs name it.
class TPlacedCalls {
public:
    // calls[id] is the text of call id.
    TPlacedCalls(const TScoreLookup& lookup, const std::vector<std::string_view>& calls,
                 std::size_t jobs);

    const TPlacedCall& Of(std::uint32_t id) const { return Calls[id]; }

private:
    // Calls share few places: each is held once.
    std::vector<TCallPlace> Places;
    std::vector<TPlacedCall> Calls;
};

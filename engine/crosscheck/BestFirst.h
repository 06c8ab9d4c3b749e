// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckState.h"

#include <cstdint>
#include <vector>

// A pair that may be made, and how good it is: lower ranks first, then the QSO that comes first
// in the listing (its log, then its line), then the other.
struct TCandidate {
    std::uint32_t A = 0;
    std::uint32_t B = 0;
    std::uint32_t Rank = 0;
};

// Sorts the candidates best first.
void SortBestFirst(std::vector<TCandidate>& candidates);

// Sorts the candidates best first and keeps those that can be taken in that order, each QSO in
// one pair at most.
void TakeBestFirst(std::vector<TCandidate>& candidates);

// Pairs the candidates best first, each QSO in one pair at most, by pair(candidate): the
// candidates of open QSOs, which a pair closes.
template <class Pair>
void PairBestFirst(TCheckState& state, std::vector<TCandidate>& candidates, Pair&& pair) {
    SortBestFirst(candidates);
    for (const TCandidate& c : candidates) {
        if (state.IsOpen(c.A) && state.IsOpen(c.B)) {
            pair(c);
        }
    }
}

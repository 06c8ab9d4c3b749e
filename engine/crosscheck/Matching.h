// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckState.h"

#include <cstddef>

// How many edits a miscopied call may be from the real partner's.
inline constexpr std::size_t MostBustEdits = 2;

// What one edit of a busted call weighs in a candidate's rank: more than the widest time window
// (60 minutes), so that the closer call goes first whatever the times.
inline constexpr std::size_t EditWeight = 64;

// Matches the open QSOs of every log with their partners' open QSOs, best first over the folder.
void MatchQsos(TCheckState& state);

// Pairs open QSOs logged with a miscopied call with the real partner's open QSO.
void FindBustedCalls(TCheckState& state);

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckState.h"

// Matches the open QSOs of every log with their partners' open QSOs, best first over the folder.
void MatchQsos(TCheckState& state);

// Finds the logs whose clock was off by whole hours, and matches their QSOs again with the offset.
void FindClockOffsets(TCheckState& state);

// Pairs open QSOs logged with a miscopied call with the real partner's open QSO.
void FindBustedCalls(TCheckState& state);

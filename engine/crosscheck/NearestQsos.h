// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckState.h"

// For each QSO not in its partner's log, finds the partner's QSO with its call on its band
// nearest in logged time, if there is one (outside the window, or in another mode): what the
// report shows, so that an entrant sees what the partner logged.
void FindNearestQsos(TCheckState& state);

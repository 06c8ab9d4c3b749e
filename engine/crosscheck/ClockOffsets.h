// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckState.h"

// Finds the logs whose clock was off by whole hours, and matches their QSOs again with the offset.
void FindClockOffsets(TCheckState& state);

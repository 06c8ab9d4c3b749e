// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckFolder.h"

#include <vector>

// A seeded contest of 60 stations with errors of every kind put in: QSOs one side left out, calls
// and numbers miscopied, times a minute or two off, a log an hour ahead, a log whose later QSOs
// carry the day before's date, repeats, stations that sent no log, a log sent twice.
std::vector<TTestLog> ContestWithErrors();

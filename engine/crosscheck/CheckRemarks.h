// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckInput.h"
#include "CheckVerdicts.h"
#include "Remark.h"

#include <vector>

// Adds to the run's report what the QSO check found: each log with QSO lines none of which it could
// read, and for each station with several logs the one it checked (see NameCheckedLogs).
void AddCheckRemarks(std::vector<TRemark>& remarks, const TCheckInput& input,
                     const TCheckResult& result);

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CrossCheck.h"
#include "Remark.h"

#include <vector>

// Adds to the run's report what the QSO check found: each checked log with QSO lines none of which
// it could read, and, in each remark of a call sign in several logs, the log it checked; logs of
// one station it did not check beside another that no such remark names are one more of them.
void AddCheckRemarks(std::vector<TRemark>& remarks, const TCheckInput& input,
                     const TCheckResult& result);

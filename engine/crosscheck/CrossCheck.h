// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckInput.h"
#include "CheckOptions.h"
#include "CheckSheets.h"
#include "CheckVerdicts.h"

#include <cstdint>

// The partner's QSO nearest to a QSO not in the partner's log; NoId when there is none.
std::uint32_t NearestOf(const TCheckResult& result, std::uint32_t q);

// Checks every QSO line against the logs of the other stations, on up to jobs threads: the same
// verdicts whatever their number.
TCheckResult CrossCheck(const TCheckInput& input, const TCheckOptions& options,
                        std::size_t jobs = 1);

// Whether the QSO logging another station's QSO wrote that station's call with another suffix
// (or prefix) than the station's own line gives: "Q1AA/P" for "Q1AA".
bool LoggedWithOtherSuffix(const TCheckInput& input, const TQso& logging, const TQso& logged);

TLogCounts CountLog(const TCheckInput& input, const TCheckResult& result, std::size_t log);

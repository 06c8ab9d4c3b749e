// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckInput.h"
#include "CheckScores.h"
#include "CheckSheets.h"
#include "CheckVerdicts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

TQsoRow QsoRow(const TCheckInput& input, const TCheckResult& result, std::uint32_t qso,
               const TCheckScores* scores = nullptr);

// The check's rows as the workbook takes them; with the scores' QSOs marked, the QSO rows have
// their points and multipliers.
TCheckSheets CheckSheetsOf(const TCheckInput& input, const TCheckResult& result,
                           const TCheckScores* scores = nullptr);

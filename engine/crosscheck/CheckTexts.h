// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckInput.h"
#include "CheckSheets.h"
#include "CheckSummary.h"
#include "CheckVerdicts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The words of a QSO's status, as the QSO sheet and the reports write them.
std::string_view StatusText(TQsoStatus status);

// The QSO's flags as words joined by ", ": "inny dodatek do znaku, różna wymiana odebrana".
std::string FlagsText(std::uint8_t flags);

// A time of the check as "YYYY-MM-DD HH:MM".
std::string TimeText(std::int32_t minute);

// Minutes with their sign always written: "+60", "-1440", "+0".
std::string SignedMinutes(std::int32_t minutes);

// The call a checked log goes by, as bytes of the log: its "CALLSIGN:" value, else the own call
// of its first QSO line.
std::string LogCall(const TCheckInput& input, std::size_t log);

// For each log, whether it is one of several checked logs of its station (EDI logs of different
// bands), which its call alone does not tell apart.
std::vector<bool> OneOfSeveral(const TCheckInput& input, const TCheckResult& result);

// Bytes of the log (a line, a call) as UTF-8, decoded in the log's code page.
std::string LogText(const TCheckInput& input, std::size_t log, std::string_view bytes);

// The rows of the checked logs, in the listing's order.
std::vector<TCheckRow> CheckRows(const TCheckInput& input, const TCheckResult& result);

// The check's table: a header row, then a row for each checked log in the listing's order, in
// columns two spaces apart, in UTF-8. The lines without their ends.
std::vector<std::string> CheckTableLines(const TCheckInput& input, const TCheckResult& result);

// The same as the file's bytes, each line ended by CR LF.
std::string CheckTable(const TCheckInput& input, const TCheckResult& result);

TCheckSummary SummaryOf(const TCheckInput& input, const TCheckResult& result);

// The completion message's paragraph of the check, its lines joined by LF: "Kontrola QSO: 120 QSO
// w 2 logach, potwierdzone 110 (91,7%), brak w logu 3, błędny znak 2, unikalne 1.", then a line
// for each log whose clock was off.
std::string CheckParagraph(const TCheckSummary& summary);

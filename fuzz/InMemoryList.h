// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListOptions.h"
#include "ParticipantTable.h"

#include <string>
#include <string_view>
#include <vector>

// The lines of a log held in memory, cut in one piece.
std::vector<std::string> CutLog(std::string_view log);

// The table the logs give, one row each, in this order, decoded when the list is in UTF-8; a log
// whose flag in ediNames is set is named as an EDI log.
TParticipantTable ScanLogs(const std::vector<std::string_view>& logs, const TListOptions& options,
                           const std::vector<bool>& ediNames);

// The list lines of every row of the table, without line ends.
std::vector<std::string> ListLines(const TParticipantTable& table, const TListOptions& options);

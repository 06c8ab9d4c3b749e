#pragma once

#include "ListOptions.h"
#include "ParticipantTable.h"

#include <cstddef>
#include <string_view>

// Takes one line of a log into the log's row: the header tags it knows, the QSO count and whether
// the log has a "START-OF-LOG:" line.
void ScanLogLine(TParticipantTable& table, std::size_t row, std::string_view line,
                 TCategoryMode categoryMode);

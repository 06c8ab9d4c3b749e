// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Cabrillo3Tags.h"
#include "ListOptions.h"
#include "ParticipantTable.h"

#include <cstddef>
#include <string_view>

// One log being read: how its values are read, and what its lines leave for the end of the log.
struct TLogReading {
    explicit TLogReading(const TListOptions& options)
        : CategoryMode(options.CategoryMode), Cabrillo3(options.Cabrillo3) {}

    TCategoryMode CategoryMode;
    bool Cabrillo3;            // the Cabrillo 3 tags are read as well
    bool CategoryLine = false; // a line held "CATEGORY:", which the category parts do not override
    TCabrillo3Parts Cabrillo3Parts;
};

// Takes one line of a log into the log's row: the header tags it knows, the QSO count and whether
// the log has a "START-OF-LOG:" line.
void ScanLogLine(TParticipantTable& table, std::size_t row, std::string_view line,
                 TLogReading& log);

// Once the log's last line is read: the Cabrillo 3 category and address, which only the whole
// log decides, go to its row.
void FinishLog(TParticipantTable& table, std::size_t row, const TLogReading& log);

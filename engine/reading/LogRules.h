// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "EdiScanner.h"
#include "ListOptions.h"
#include "LogFormat.h"
#include "LogScanner.h"
#include "ParticipantTable.h"

#include <cstddef>
#include <string_view>

// One log being read by the rules that fit it: the EDI rules when its name is an EDI log's or
// its first line that is not blank is "[REG1TEST;1]", else the Cabrillo rules.
class TLogRules {
public:
    TLogRules(const TListOptions& options, bool ediName);

    // Takes the log's next line into its row.
    void Line(TParticipantTable& table, std::size_t row, std::string_view line);
    // Once the log's last line is read.
    void Finish(TParticipantTable& table, std::size_t row);

private:
    TLogFormatChoice Format;
    TLogReading Cabrillo;
    TEdiReading Edi;
};

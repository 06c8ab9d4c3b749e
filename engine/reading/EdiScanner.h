// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "EdiLines.h"
#include "ListOptions.h"
#include "ParticipantTable.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The header keys of an EDI log that fill a row.
enum TEdiKey : std::size_t {
    ekCall,
    ekSection,
    ekBand,
    ekClaimedScore,
    ekClaimedQsos,
    ekMailbox,
    ekOperators1,
    ekOperators2,
    ekName,
    ekAddress1,
    ekAddress2,
    ekPostalCode,
    ekCity,
    ekCountry,
    ekKeyCount,
};

// One EDI log being read: where its lines stand and the header values kept so far, the last
// line of each key winning.
struct TEdiReading {
    TEdiSections Sections;
    std::array<std::string, ekKeyCount> Values;
    bool Reg1TestLine = false;
};

// Takes one line of an EDI log: a header value it knows is kept, a record counted as a QSO.
void ScanEdiLine(TParticipantTable& table, std::size_t row, std::string_view line,
                 TEdiReading& log);

// Once the log's last line is read: its header values go to its row.
void FinishEdiLog(TParticipantTable& table, std::size_t row, const TEdiReading& log,
                  TCategoryMode mode);

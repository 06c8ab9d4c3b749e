// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TextIds.h"

#include <cstdint>
#include <utility>
#include <vector>

// What the check says of one QSO line, in the order its rules decide.
enum class TQsoStatus : std::uint8_t {
    Open,          // not matched yet: the check leaves none so
    Confirmed,     // the partner's log has it
    NotInLog,      // the partner sent a log without it
    BustedCall,    // the call was miscopied: the real partner's log has it
    Unique,        // the call is in no other log
    NoPartnerLog,  // the partner sent no log, but others worked the call too
    Dupe,          // repeats an earlier counted QSO
    OutsidePeriod, // outside the contest's time
    Unreadable,    // a QSO line that cannot be read
    UncheckedLog,  // a log of a call whose later log is checked
};

// Remarks on a QSO, whatever its status.
enum TQsoFlag : std::uint8_t {
    qfOtherSuffix = 1,            // the calls match, but not with the same suffix
    qfClockOffset = 2,            // matched only once its log's clock was put right
    qfPartnerBustedCall = 4,      // the partner miscopied this log's call
    qfReceivedDiffers = 8,        // this log's copy of the exchange differs from what was sent
    qfSentDiffers = 16,           // the partner's copy of this log's exchange differs
    qfTimeCorrected = 32,         // its time was put right by its log's clock offset
    qfDupeByCorrectedTime = 64,   // a repeat by its corrected time, though not by the logged one
    qfFreedByCorrectedTime = 128, // a repeat by its logged time, though not by the corrected one
};

// Why a QSO line is unreadable.
enum class TUnreadable : std::uint8_t {
    Fields,    // its fields are not those of a QSO line
    Frequency, // a Cabrillo line's frequency is in no band, and no band's code
    OwnCall,   // its partner's call is the log's own
};

// One QSO line's verdict. Other is the partner's QSO (an index into the input's QSOs): the one it
// matched, or for a busted call the real partner's; NoId when there is none.
struct TQsoVerdict {
    std::uint32_t Other = NoId;
    TQsoStatus Status = TQsoStatus::Open;
    std::uint8_t Flags = 0;
    TUnreadable Why = TUnreadable::Fields; // of an unreadable line
};

// What the check says of one log.
struct TLogVerdict {
    bool Checked = false;    // the log checked for its call (the others are not)
    std::int32_t Offset = 0; // its clock's offset in minutes, 0 when none was found
    bool WholeClock = false; // every QSO of the log was corrected by the offset
};

struct TCheckResult {
    std::vector<TQsoVerdict> Qsos; // one per QSO line of the input, in its order
    std::vector<TLogVerdict> Logs; // one per log of the input
    // Each log not checked beside the log of its call that is: (checked, not checked), in order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> UncheckedCopies;
    // Each QSO not in its partner's log beside the partner's QSO with its call on its band nearest
    // in logged time, where there is one: (QSO, partner's QSO), in the QSOs' order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> NearestOfNotInLog;
};

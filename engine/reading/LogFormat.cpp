// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogFormat.h"

#include "EdiLines.h"
#include "TextHelpers.h"

// Settles the format on the first line that is not blank; no later line changes it.
TLogFormat TLogFormatChoice::Take(std::string_view line) {
    if (Format == TLogFormat::Undecided && !StripOuterSpacesAndControls(line).empty()) {
        Format = IsReg1TestLine(line) ? TLogFormat::Edi : TLogFormat::Cabrillo;
    }
    return Format;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogRules.h"

#include "TextHelpers.h"

TLogRules::TLogRules(const TListOptions& options, bool ediName)
    : Rules(ediName ? TRules::Edi : TRules::Undecided), Cabrillo(options) {}

void TLogRules::Line(TParticipantTable& table, std::size_t row, std::string_view line) {
    if (Rules == TRules::Undecided) {
        // A blank line means nothing to either rules, so the first line that is not decides.
        if (StripOuterSpacesAndControls(line).empty()) {
            return;
        }
        Rules = IsReg1TestLine(line) ? TRules::Edi : TRules::Cabrillo;
    }
    if (Rules == TRules::Edi) {
        ScanEdiLine(table, row, line, Edi);
    } else {
        ScanLogLine(table, row, line, Cabrillo);
    }
}

void TLogRules::Finish(TParticipantTable& table, std::size_t row) {
    if (Rules == TRules::Edi) {
        FinishEdiLog(table, row, Edi, Cabrillo.CategoryMode);
    } else {
        FinishLog(table, row, Cabrillo);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogRules.h"

// Passes each line of a log to the EDI or the Cabrillo scanner, as Format decides, and ends the
// log by the same choice.
TLogRules::TLogRules(const TListOptions& options, bool ediName)
    : Format(ediName), Cabrillo(options) {}

void TLogRules::Line(TParticipantTable& table, std::size_t row, std::string_view line) {
    const TLogFormat rules = Format.Take(line);
    if (rules == TLogFormat::Edi) {
        ScanEdiLine(table, row, line, Edi);
    } else if (rules == TLogFormat::Cabrillo) {
        ScanLogLine(table, row, line, Cabrillo);
    }
}

void TLogRules::Finish(TParticipantTable& table, std::size_t row) {
    if (Format.Current() == TLogFormat::Edi) {
        FinishEdiLog(table, row, Edi, Cabrillo.CategoryMode);
    } else {
        // A log of blank lines alone is still Undecided and ends here too.
        FinishLog(table, row, Cabrillo);
    }
}

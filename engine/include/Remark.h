// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// What the organiser should look at after a run, in the order the report lists the kinds.
enum class TRemarkKind {
    SkippedFile,    // a file of the folder not read for its name
    EmptyFile,      // a file named like a log that holds no text
    NoCallSign,     // a log whose call sign is empty
    SharedCallSign, // a call sign found in two or more logs
    NoQsoLine,      // a log without a single "QSO:" line
    NoStartOfLog,   // a log without a "START-OF-LOG:" line: perhaps no Cabrillo log at all
    LongLine,       // a log of which a line was scanned only in part
    LongValue,      // a log with a value longer than its column may grow
    NoLogs,         // the run read no log at all
};

// One line of the report: its kind, the call sign where the kind has one, and the files it names
// as the folder lists them, in reading order.
struct TRemark {
    TRemarkKind Kind;
    std::string CallSign;
    std::vector<std::string> Files;

    bool operator==(const TRemark&) const = default;
};

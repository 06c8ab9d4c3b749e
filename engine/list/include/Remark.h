// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the organiser should look at after a run, in the order the report lists the kinds.
enum class TRemarkKind {
    SkippedFile,        // a file of the folder not read for its name
    SkippedCabrilloLog, // such a file that holds a Cabrillo log
    SkippedEdiLog,      // such a file that holds an EDI log
    EmptyFile,          // a file named like a log that holds no text
    NoCallSign,         // a log whose call sign is empty
    SharedCallSign,     // a call sign found in two or more logs
    NoQsoLine,          // a log without a single "QSO:" line
    NoStartOfLog,       // a log without a "START-OF-LOG:" line: perhaps no Cabrillo log at all
    NoReg1TestLine,     // an EDI log without its "[REG1TEST;1]" line: perhaps no EDI log at all
    ClaimedQsos,        // an EDI log whose "CQSOs" differs from the count of its records
    LongLine,           // a log of which a line was scanned only in part
    LongValue,          // a log with a value longer than its column may grow
    UncheckedQsos,      // a log with QSO lines, none of which the QSO check could read
    Category,           // a log ranked in no category of the rules, or whose QSOs break its own
    NoLogs,             // the run read no log at all
};

// One line of the report: its kind, the call sign where the kind has one, and the files it names
// as the folder lists them, in reading order; for an EDI log's claimed QSOs, the number it claims
// and the records it holds.
struct TRemark {
    TRemarkKind Kind;
    std::string CallSign;
    std::vector<std::string> Files;
    std::string ClaimedQsos{};
    std::uint64_t Records = 0;
    // For a call sign in several logs, the one of them the QSO check checked; empty without one.
    std::string Checked{};
    // For a category's remark, its whole sentence.
    std::string Text{};

    bool operator==(const TRemark&) const = default;
};

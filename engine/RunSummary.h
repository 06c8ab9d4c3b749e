// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <filesystem>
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

// What a finished run tells its front end.
struct TRunSummary {
    // The list file as the message names it: its name when it went to the source folder, the
    // path as given otherwise.
    std::string ListName{};
    // Where the list went, for opening it; empty when it went to standard output.
    std::filesystem::path ListPath{};
    // The workbook's name as the message names it; empty when none was written.
    std::string WorkbookName{};
    std::size_t Logs = 0;
    std::vector<TRemark> Remarks{};
    // Logs with Cabrillo 3 tags read while the Cabrillo 3 option was off.
    std::size_t UnreadCabrillo3Logs = 0;

    bool operator==(const TRunSummary&) const = default;
};

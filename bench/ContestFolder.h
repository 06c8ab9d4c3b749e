// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

// A generated contest whose logs hold both sides of every QSO between two entrants, with the
// errors real logs have put in.
struct TContestShape {
    std::size_t Logs = 0;           // entrants that send a log
    std::size_t QsoLinesPerLog = 0; // on average
};

// What the folder holds, for the benchmark's figures.
struct TContestWritten {
    std::uint64_t QsoLines = 0;
    std::uint64_t Bytes = 0;
};

// Writes the contest's Cabrillo logs (invented calls with the Q prefix, CR LF line ends) into the
// empty or missing folder; the same seed writes the same bytes. Besides the entrants, a fifth as
// many stations are worked that send no log. Put in: one side of a QSO left out (2 %), a
// miscopied call (2 %), a time a minute or two off (10 %), a miscopied number (1 %), a dupe (1 %),
// an unreadable line (0.2 %); 1 % of the logs an hour off, 0.5 % with their last fifth dated the
// day before, 0.5 % sent twice (the earlier file with half the QSOs).
// The stations of Poland (Q5) send their province's letter in place of the serial number.
TContestWritten WriteContestFolder(const std::filesystem::path& folder, const TContestShape& shape,
                                   std::uint64_t seed);

// Writes a country file (the cty.dat form) that places the contest's calls by their digit: Q5 in
// Poland, Q2, Q7, Q9 and Q0 elsewhere in Europe, Q1 in North America, Q3 in Asia, Q4 in South
// America, Q6 in Oceania, Q8 in Africa.
void WriteContestCountryFile(const std::filesystem::path& file);

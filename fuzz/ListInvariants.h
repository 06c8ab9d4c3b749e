// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListOptions.h"
#include "ParticipantTable.h"

#include <string>
#include <string_view>
#include <vector>

// Checks of what a user relies on in every list; a broken one prints what broke and aborts, so
// that the fuzzer keeps the input.

// Stops the fuzz run with the reason when the condition does not hold.
void Require(bool condition, const char* what);

// The table's call signs hold no space, and no column is wider than MaxColumnWidth.
void CheckTable(const TParticipantTable& table, const TListOptions& options);

// The list lines of the table's rows (without line ends): no CR or LF in them, and, when the
// options say so, one length (in characters in a UTF-8 list) for all but the rows holding a value
// longer than MaxColumnWidth; a UTF-8 list line is valid UTF-8 that decoding leaves as it is.
void CheckListLines(const std::vector<std::string>& lines, const TParticipantTable& table,
                    const TListOptions& options);

// The list file's bytes: every line ends in CR LF and holds no other CR or LF. Returns the lines
// without their ends.
std::vector<std::string> SplitListFile(std::string_view bytes);

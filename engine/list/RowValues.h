// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListOptions.h"
#include "ParticipantTable.h"

#include <cstddef>
#include <string>
#include <string_view>

// How a log's values go into its row, whichever rules read the log.

// The category as stored from its text: trimmed, then whole, or its first word or first letter
// upper-cased.
std::string CategoryValue(std::string_view text, TCategoryMode mode);

// Puts the value in the first empty address column; an empty value or a full address changes
// nothing.
void StoreAddress(TParticipantTable& table, std::size_t row, std::string_view value);

// Stores the e-mail address without any space, its ASCII letters lower-cased.
void StoreEmail(TParticipantTable& table, std::size_t row, std::string_view value);

// Counts one more QSO of the row, widening the QSO column when the count gains a digit.
void CountQso(TParticipantTable& table, std::size_t row);

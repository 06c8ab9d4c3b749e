// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListOptions.h"
#include "ParticipantTable.h"

#include <cstddef>
#include <string>

// The list line of one row, without its line end, laid out in the table's column widths.
std::string WriteListLine(const TParticipantTable& table, std::size_t row,
                          const TListOptions& options);

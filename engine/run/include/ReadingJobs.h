// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

// How many logs a run reads at once unless told otherwise: the machine's cores, at most 8 (more
// threads than that only queue at the disk and at the folder's directory).
std::size_t DefaultReadingJobs();

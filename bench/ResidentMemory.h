// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>

// Resident memory in KiB, from the process's status file: "VmRSS:" now, "VmHWM:" its peak.
std::size_t ResidentKiB(const std::string& field);

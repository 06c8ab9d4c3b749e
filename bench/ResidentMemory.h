// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>

// Resident memory in KiB, from the process's status file: "VmRSS:" now, "VmHWM:" its peak.
std::size_t ResidentKiB(const std::string& field);

// One run of this program in a fresh process ("--jobs N --memory-of FOLDER", which prints them),
// so that nothing the caller holds counts: its resident KiB before the run and its peak.
std::pair<std::size_t, std::size_t> MemoryOfChildRun(const std::filesystem::path& folder,
                                                     std::size_t jobs);

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

// The floors a run is measured against: open every log the run reads, read each byte, close,
// through an unbuffered stream in 64 KiB reads until a short read (fread itself reads on until the
// system gives no more). Returns the bytes read.
std::uint64_t ReadEveryByte(const std::vector<std::filesystem::path>& logs);

// The same on the given number of threads, each taking the next log not yet taken, as the run
// does.
std::uint64_t ReadEveryByteOnThreads(const std::vector<std::filesystem::path>& logs,
                                     std::size_t threads);

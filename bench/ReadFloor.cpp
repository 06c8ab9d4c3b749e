// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReadFloor.h"

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// Reads whole logs and counts their bytes, on one thread or several. Both ways go through ReadLog,
// which overwrites the buffer it is handed, so each worker has its own. On threads, an atomic
// index hands out the logs, and a failed open is reported only after all workers have ended.
std::uint64_t ReadLog(const std::filesystem::path& path, std::vector<char>& buffer) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw std::runtime_error("cannot open " + path.string());
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::uint64_t bytes = 0;
    // A full buffer may mean more to come, so a log of exactly 64 KiB takes a second read, which
    // returns 0.
    for (std::size_t count = buffer.size(); count == buffer.size();) {
        count = std::fread(buffer.data(), 1, buffer.size(), file);
        bytes += count;
    }
    std::fclose(file);
    return bytes;
}

constexpr std::size_t BufferSize = std::size_t{64} * 1024;

} // namespace

std::uint64_t ReadEveryByte(const std::vector<std::filesystem::path>& logs) {
    std::vector<char> buffer(BufferSize);
    std::uint64_t bytes = 0;
    for (const auto& path : logs) {
        bytes += ReadLog(path, buffer);
    }
    return bytes;
}

std::uint64_t ReadEveryByteOnThreads(const std::vector<std::filesystem::path>& logs,
                                     std::size_t threads) {
    std::atomic<std::size_t> next = 0;
    std::atomic<std::uint64_t> bytes = 0;
    std::atomic<bool> failed = false;
    auto work = [&] {
        std::vector<char> buffer(BufferSize);
        try {
            for (std::size_t i; (i = next.fetch_add(1)) < logs.size();) {
                bytes += ReadLog(logs[i], buffer);
            }
        } catch (const std::runtime_error&) {
            failed = true;
        }
    };
    {
        std::vector<std::jthread> workers;
        for (std::size_t i = 1; i < threads; ++i) {
            workers.emplace_back(work);
        }
        // The caller works too, so 0 or 1 threads start no other; the jthreads join at the brace,
        // before failed and bytes are read.
        work();
    }
    if (failed) {
        throw std::runtime_error("cannot open a log of the floor's reading");
    }
    return bytes;
}

#pragma once

#include "LineCutter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

// A log open for reading; closed when it goes out of scope. The path, kept for the messages of
// its errors, must outlive it.
class TLogFile {
public:
    explicit TLogFile(const std::filesystem::path& path);
    TLogFile(std::filesystem::path&&) = delete;
    ~TLogFile();
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    // Fills the buffer from the file; fewer bytes only at the end of the file. A read error throws.
    std::size_t Read(std::span<char> buffer);

private:
    const std::filesystem::path& Path;
    int Descriptor = -1;
    std::uint64_t Size = 0;
    std::uint64_t Position = 0;
};

// The size of the buffer a log is read through.
inline constexpr std::size_t LogReadBufferSize = std::size_t{64} * 1024;

// Passes every line of the log to onLine, reading it through a fixed buffer.
template <class OnLine> void ReadLogLines(const std::filesystem::path& path, OnLine&& onLine) {
    TLogFile log(path);
    TLineCutter cutter;
    std::array<char, LogReadBufferSize> buffer;
    for (;;) {
        const std::size_t count = log.Read(buffer);
        if (!cutter.Feed(std::string_view(buffer.data(), count), onLine)) {
            return;
        }
        // A short read is the end of the file (a read error throws), so no read is spent on
        // finding it.
        if (count < buffer.size()) {
            break;
        }
    }
    cutter.Finish(onLine);
}

#pragma once

#include "LineCutter.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <span>
#include <utility>

// A log open for reading; closed when it goes out of scope.
class TLogFile {
public:
    explicit TLogFile(std::filesystem::path path);
    ~TLogFile();
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    // Fills the buffer from the file; fewer bytes only at the end of the file. A read error throws.
    std::size_t Read(std::span<char> buffer);

private:
    std::filesystem::path Path;
    std::FILE* File;
};

// Passes every line of the log to onLine, reading it through a fixed buffer.
template <class OnLine> void ReadLogLines(std::filesystem::path path, OnLine&& onLine) {
    TLogFile log(std::move(path));
    TLineCutter cutter;
    std::array<char, std::size_t{64} * 1024> buffer;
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

#pragma once

#include "LineCutter.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <span>

// A log open for reading; closed when it goes out of scope.
class TLogFile {
public:
    explicit TLogFile(std::filesystem::path path);
    ~TLogFile();
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    // Fills the buffer from the file; returns 0 at the end of the file. A read error throws.
    std::size_t Read(std::span<char> buffer);

private:
    std::filesystem::path Path;
    std::FILE* File;
};

// Passes every line of the log to onLine, reading it through a fixed buffer.
template <class OnLine> void ReadLogLines(const std::filesystem::path& path, OnLine&& onLine) {
    TLogFile log(path);
    TLineCutter cutter;
    std::array<char, std::size_t{64} * 1024> buffer;
    while (const std::size_t count = log.Read(buffer)) {
        if (!cutter.Feed(std::string_view(buffer.data(), count), onLine)) {
            return;
        }
    }
    cutter.Finish(onLine);
}

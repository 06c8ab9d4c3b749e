// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LineCutter.h"
#include "Platform.h"
#include "TextEncoding.h"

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

    // Fills the buffer from the file; fewer bytes only at its end. A file whose size was known
    // when it was opened ends there even if it has grown since: a log that keeps growing, or a
    // link swapped for an endless file, cannot hold the run. A read error throws.
    std::size_t Read(std::span<char> buffer);
    // Fills the buffer from that offset of the file, as Read, up to the size it had when opened.
    std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer);
    // The file as it was when it was opened.
    const TFileIdentity& Identity() const { return FileIdentity; }

private:
    const std::filesystem::path& Path;
    int Descriptor = -1;
    std::uint64_t Size = 0;
    std::uint64_t Position = 0;
    TFileIdentity FileIdentity;
};

// The size of the buffer a log is read through; each reading thread has one, on the heap (a small
// stack must do), for every log it reads.
inline constexpr std::size_t LogReadBufferSize = std::size_t{64} * 1024;

// What reading a log's lines found besides the lines.
struct TLogLinesRead {
    bool LineCut = false; // a line was passed on only in part (LineScanLimit)
    bool Empty = false;   // the file held no text: not a byte, or a byte-order mark alone
    TCodePage CodePage = TCodePage::Utf8; // of the whole log, as far as it was read
    bool Utf16 = false;                   // the log was UTF-16, and its lines are UTF-8
    TFileIdentity Identity;               // the file as it was opened
    std::uint8_t TextStart = 0;           // the bytes before its text: a UTF-8 byte-order mark
};

// Passes every line of the log's text (TLogDecoder) to onLine, reading it through the buffer;
// also the line's offset in the text, to an onLine that takes one (TLineCutter).
template <class OnLine>
TLogLinesRead ReadLogLines(const std::filesystem::path& path, std::span<char> room,
                           OnLine&& onLine) {
    TLogFile log(path);
    TLogDecoder decoder;
    TLineCutter cutter;
    bool empty = true;
    std::uint8_t textStart = 0;
    const auto read = [&] {
        return TLogLinesRead{.LineCut = cutter.CutALine(),
                             .Empty = empty,
                             .CodePage = decoder.CodePage(),
                             .Utf16 = decoder.Utf16(),
                             .Identity = log.Identity(),
                             .TextStart = textStart};
    };
    for (bool first = true;; first = false) {
        const std::size_t count = log.Read(room);
        const std::string_view text = decoder.Feed(std::string_view(room.data(), count));
        if (first && !decoder.Utf16()) {
            textStart = static_cast<std::uint8_t>(count - text.size());
        }
        empty = empty && text.empty();
        if (!cutter.Feed(text, onLine)) {
            return read();
        }
        // A short read is the end of the file (a read error throws), so no read is spent on
        // finding it.
        if (count < room.size()) {
            break;
        }
    }
    cutter.Finish(onLine);
    return read();
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Limits.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

// Cuts a log's bytes into lines as they arrive, chunk by chunk. A line ends at CR, at LF, or at
// the pair CR LF; a Ctrl-Z byte ends the log. A last line without a line end is still a line, and
// an empty log is one empty line. Lines that lie whole inside a chunk are passed on without a copy.
// Only the first LineScanLimit bytes of a line are passed on: no real log line comes near it, and
// a file of one endless line (a sparse file, a file of /proc) then costs no more memory than that.
// An onLine that takes two arguments is also given the line's offset: the count of the bytes fed
// before it.
class TLineCutter {
public:
    // Passes every line the chunk completes to onLine; returns false once the log has ended.
    template <class OnLine> bool Feed(std::string_view chunk, OnLine&& onLine);
    // Passes the log's last line, if it has one that no line end closed.
    template <class OnLine> void Finish(OnLine&& onLine);
    // Whether a line longer than LineScanLimit was passed on only in part.
    bool CutALine() const { return LineCut; }

private:
    template <class OnLine>
    static void Pass(OnLine& onLine, std::string_view line, std::uint64_t offset) {
        if constexpr (std::is_invocable_v<OnLine&, std::string_view, std::uint64_t>) {
            onLine(line, offset);
        } else {
            onLine(line);
        }
    }

    // Adds the bytes, which start at that offset, to the line being gathered, as far as the limit
    // lets it grow.
    void Gather(std::string_view bytes, std::uint64_t offset) {
        if (Pending.empty()) {
            PendingOffset = offset;
        }
        const std::size_t room = LineScanLimit - Pending.size();
        if (bytes.size() > room) {
            LineCut = true;
            bytes = bytes.substr(0, room);
        }
        Pending.append(bytes);
    }

    // The first byte at or after p that equals the byte, or end.
    static const char* Find(const char* p, const char* end, char byte) {
        const void* found = std::memchr(p, byte, static_cast<std::size_t>(end - p));
        return found == nullptr ? end : static_cast<const char*>(found);
    }

    std::string Pending;
    std::uint64_t PendingOffset = 0; // where the line being gathered starts
    std::uint64_t Fed = 0;           // the bytes of the chunks before
    bool SkipLineFeed = false;
    bool LineSeen = false;
    bool Ended = false;
    bool LineCut = false;
};

template <class OnLine> bool TLineCutter::Feed(std::string_view chunk, OnLine&& onLine) {
    if (Ended) {
        return false;
    }
    const char* p = chunk.data();
    const char* const end = p + chunk.size();
    const std::uint64_t base = Fed;
    Fed += chunk.size();
    const auto offsetOf = [&](const char* at) {
        return base + static_cast<std::uint64_t>(at - chunk.data());
    };
    if (SkipLineFeed && p != end) {
        SkipLineFeed = false;
        if (*p == '\n') {
            ++p;
        }
    }
    // The next CR, LF and Ctrl-Z, each found by memchr and looked for again only once passed, so
    // every byte is looked at a few times at most, in memchr's wide steps.
    const char* const ctrlZ = Find(p, end, 26);
    const char* carriageReturn = Find(p, end, '\r');
    const char* lineFeed = Find(p, end, '\n');
    while (p != end) {
        if (carriageReturn < p) {
            carriageReturn = Find(p, end, '\r');
        }
        if (lineFeed < p) {
            lineFeed = Find(p, end, '\n');
        }
        const char* const stop = std::min({carriageReturn, lineFeed, ctrlZ});
        std::string_view line(p, static_cast<std::size_t>(stop - p));
        if (stop == end) {
            Gather(line, offsetOf(p));
            return true;
        }
        std::uint64_t offset = offsetOf(p);
        if (!Pending.empty()) {
            Gather(line, offset);
            line = Pending;
            offset = PendingOffset;
        } else if (line.size() > LineScanLimit) {
            LineCut = true;
            line = line.substr(0, LineScanLimit);
        }
        if (*stop == 26) {
            // Bytes before Ctrl-Z on its line are the last line; right after a line end there is
            // none.
            Ended = true;
            if (!line.empty() || !LineSeen) {
                Pass(onLine, line, offset);
            }
            Pending.clear();
            return false;
        }
        Pass(onLine, line, offset);
        LineSeen = true;
        Pending.clear();
        const bool endsInCarriageReturn = *stop == '\r';
        p = stop + 1;
        if (endsInCarriageReturn) {
            if (p == end) {
                SkipLineFeed = true;
            } else if (*p == '\n') {
                ++p;
            }
        }
    }
    return true;
}

template <class OnLine> void TLineCutter::Finish(OnLine&& onLine) {
    if (Ended) {
        return;
    }
    Ended = true;
    if (!Pending.empty() || !LineSeen) {
        Pass(onLine, std::string_view(Pending), Pending.empty() ? Fed : PendingOffset);
    }
    Pending.clear();
}

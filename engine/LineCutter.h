#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Cuts a log's bytes into lines as they arrive, chunk by chunk. A line ends at CR, at LF, or at
// the pair CR LF; a Ctrl-Z byte ends the log. A last line without a line end is still a line, and
// an empty log is one empty line. Lines that lie whole inside a chunk are passed on without a copy.
class TLineCutter {
public:
    // Passes every line the chunk completes to onLine; returns false once the log has ended.
    template <class OnLine> bool Feed(std::string_view chunk, OnLine&& onLine);
    // Passes the log's last line, if it has one that no line end closed.
    template <class OnLine> void Finish(OnLine&& onLine);

private:
    static bool IsBreak(char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value <= 26 && (value == '\r' || value == '\n' || value == 26);
    }

    std::string Pending;
    bool SkipLineFeed = false;
    bool LineSeen = false;
    bool Ended = false;
};

template <class OnLine> bool TLineCutter::Feed(std::string_view chunk, OnLine&& onLine) {
    if (Ended) {
        return false;
    }
    const char* p = chunk.data();
    const char* const end = p + chunk.size();
    if (SkipLineFeed && p != end) {
        SkipLineFeed = false;
        if (*p == '\n') {
            ++p;
        }
    }
    while (p != end) {
        const char* stop = p;
        while (stop != end && !IsBreak(*stop)) {
            ++stop;
        }
        if (stop == end) {
            Pending.append(p, end);
            return true;
        }
        std::string_view line(p, static_cast<std::size_t>(stop - p));
        if (!Pending.empty()) {
            Pending.append(line);
            line = Pending;
        }
        if (*stop == 26) {
            // Bytes before Ctrl-Z on its line are the last line; right after a line end there is
            // none.
            Ended = true;
            if (!line.empty() || !LineSeen) {
                onLine(line);
            }
            Pending.clear();
            return false;
        }
        onLine(line);
        LineSeen = true;
        Pending.clear();
        const bool carriageReturn = *stop == '\r';
        p = stop + 1;
        if (carriageReturn) {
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
        onLine(std::string_view(Pending));
    }
    Pending.clear();
}

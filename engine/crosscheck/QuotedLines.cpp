// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuotedLines.h"

#include "FileError.h"
#include "FileReasons.h"
#include "LogFile.h"
#include "TextEncoding.h"
#include "Utf8Path.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

// The bytes of a line worth reading: enough to tell a line cut.
constexpr std::size_t Wanted = QuotedLineLimit + 1;

// The line at the start of the bytes, up to its end (CR, LF or Ctrl-Z).
std::string_view LineAtStart(std::string_view bytes) {
    return bytes.substr(0, std::min(bytes.find_first_of("\r\n\x1A"), bytes.size()));
}

// One log held open, its bytes read a window at a time.
class TOpenLog {
public:
    TOpenLog(std::filesystem::path path, const TLogSource& source)
        : Path(std::move(path)), Source(source) {
        Reopen();
    }

    // The line that starts at that offset of the log's text.
    std::string_view Line(std::uint64_t offset) {
        return Source.Utf16 ? DecodedLine(offset) : ByteLine(offset + Source.TextStart);
    }

private:
    // Opens the log afresh, as it was when it was read or not at all.
    void Reopen() {
        File.reset();
        File.emplace(Path);
        if (!(File->Identity() == Source.Identity)) {
            throw TFileError("Log", Path, FileProblemError(TFileProblem::ChangedDuringCheck));
        }
        Decoder.emplace();
        WindowStart = 0;
        Window = {};
    }

    // A log of bytes: read where the line starts, a window ahead, as the next lines of a report
    // mostly follow.
    std::string_view ByteLine(std::uint64_t at) {
        if (at < WindowStart || at + Wanted > WindowStart + Window.size()) {
            WindowStart = at;
            Window = std::string_view(Buffer.data(), File->ReadAt(at, Buffer));
        }
        return LineAtStart(Window.substr(static_cast<std::size_t>(at - WindowStart), Wanted));
    }

    // A log decoded from UTF-16, whose text offsets are not the file's: decoded from its start
    // up to the line, going on from the last line where it lies after it.
    std::string_view DecodedLine(std::uint64_t at) {
        if (at < WindowStart) {
            Reopen();
        }
        Quoted.clear();
        for (;;) {
            if (at < WindowStart + Window.size()) {
                const std::string_view rest = Window.substr(
                    static_cast<std::size_t>(at - WindowStart), Wanted - Quoted.size());
                const std::string_view line = LineAtStart(rest);
                Quoted += line;
                if (line.size() < rest.size() || Quoted.size() == Wanted) {
                    return Quoted;
                }
                at += line.size();
            }
            WindowStart += Window.size();
            const std::size_t count = File->Read(Buffer);
            if (count == 0) {
                Window = {};
                return Quoted;
            }
            Window = Decoder->Feed(std::string_view(Buffer.data(), count));
        }
    }

    std::filesystem::path Path;
    TLogSource Source;
    std::optional<TLogFile> File;
    std::optional<TLogDecoder> Decoder;
    std::array<char, std::size_t{16} * 1024> Buffer{};
    std::uint64_t WindowStart = 0; // where the window's bytes start in the file (UTF-16: the text)
    std::string_view Window;
    std::string Quoted; // a UTF-16 log's line gathered from windows
};

class TLogsQuotedLines : public TQuotedLines {
public:
    TLogsQuotedLines(const std::filesystem::path& folder, const TCheckInput& input)
        : Folder(folder), Input(input) {}

    std::string_view Line(std::uint32_t qso) override {
        const std::uint32_t log = Input.Qsos()[qso].Log;
        return Opened(log).Line(Input.Offsets()[qso]);
    }

private:
    // The log, held open: a report quotes its own log's lines and its partners' by turns, so a
    // few logs stay open, the one used longest ago closed first.
    TOpenLog& Opened(std::uint32_t log) {
        const auto held =
            std::find_if(Open.begin(), Open.end(), [&](const THeld& h) { return h.Log == log; });
        if (held != Open.end()) {
            std::rotate(Open.begin(), held, held + 1);
            return *Open.front().File;
        }
        if (Open.size() == HeldLogs) {
            Open.pop_back();
        }
        const TCheckLog& checked = Input.Logs()[log];
        Open.insert(Open.begin(), {log, std::make_unique<TOpenLog>(
                                            Folder / PathFromUtf8(checked.File), checked.Source)});
        return *Open.front().File;
    }

    struct THeld {
        std::uint32_t Log;
        std::unique_ptr<TOpenLog> File;
    };
    static constexpr std::size_t HeldLogs = 4;

    std::filesystem::path Folder;
    const TCheckInput& Input;
    std::vector<THeld> Open; // the one used last first
};

} // namespace

std::unique_ptr<TQuotedLines> QuotedLinesOfLogs(const std::filesystem::path& folder,
                                                const TCheckInput& input) {
    return std::make_unique<TLogsQuotedLines>(folder, input);
}

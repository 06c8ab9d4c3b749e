// SPDX-License-Identifier: GPL-3.0-or-later

#include "SkippedFile.h"

#include "EdiLines.h"
#include "FileError.h"
#include "LineCutter.h"
#include "LogFile.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <array>
#include <optional>
#include <string_view>

namespace {

// As much of the file as is read: a log's first line comes long before its end.
constexpr std::size_t StartSize = 4096;

// The Cabrillo tag must stand at the very start of the line, in capitals: a space before it gives
// SkippedFile.
TRemarkKind KindOfFirstLine(std::string_view line) {
    if (IsReg1TestLine(line)) {
        return TRemarkKind::SkippedEdiLog;
    }
    return line.starts_with("START-OF-LOG:") ? TRemarkKind::SkippedCabrilloLog
                                             : TRemarkKind::SkippedFile;
}

} // namespace

TRemarkKind SkippedFileKind(const std::filesystem::path& file) {
    std::array<char, StartSize> start{};
    std::size_t count = 0;
    try {
        TLogFile log(file);
        count = log.Read(start);
    } catch (const TFileError&) {
        // Covers a failure to open and one partway through reading; the bytes already read are
        // then not looked at.
        return TRemarkKind::SkippedFile;
    }
    TLogDecoder decoder;
    TLineCutter cutter;
    std::optional<TRemarkKind> kind;
    const auto onLine = [&](std::string_view line) {
        // The cutter may pass on many lines from the start of the file; once kind is set, the rest
        // are ignored.
        if (!kind && !StripOuterSpacesAndControls(line).empty()) {
            kind = KindOfFirstLine(line);
        }
    };
    cutter.Feed(decoder.Feed(std::string_view(start.data(), count)), onLine);
    // Hands over a last line with no line end, such as a file of one unended line.
    cutter.Finish(onLine);
    // No kind is set when the bytes read hold only blank lines or none.
    return kind.value_or(TRemarkKind::SkippedFile);
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckInput.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

// The longest a report quotes a line: a longer one is cut there, "…" after it.
inline constexpr std::size_t QuotedLineLimit = 255;

// Reads the lines that reports quote, each by its QSO, when a report quotes it: no line is kept
// longer. One for each thread that makes reports.
class TQuotedLines {
public:
    virtual ~TQuotedLines() = default;
    // The QSO's line, or where it is longer than QuotedLineLimit, at least one byte more than that;
    // valid until the next call.
    virtual std::string_view Line(std::uint32_t qso) = 0;
};

// Makes a reader of quoted lines for one more thread.
using TQuotedLinesMaker = std::function<std::unique_ptr<TQuotedLines>()>;

// Reads the quoted lines from the input's logs in the folder, at the offsets they were read at.
// A log is first checked to be the file that was read (TFileIdentity): one replaced or changed
// since fails with TFileError, "Log X zmienił się w trakcie kontroli.", as one that cannot be
// read fails.
std::unique_ptr<TQuotedLines> QuotedLinesOfLogs(const std::filesystem::path& folder,
                                                const TCheckInput& input);

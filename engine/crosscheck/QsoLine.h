// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckOptions.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The fields of one QSO line, as views into the line and into the caller's token buffer.
struct TQsoFields {
    std::string_view Frequency;
    std::string_view Mode;
    std::int32_t Minute = 0; // the logged date and time, minutes since 1970-01-01 00:00 UTC
    std::string_view Own;
    std::string_view Partner;
    std::span<const std::string_view> Sent;
    std::span<const std::string_view> Received;
};

// Appends the text's tokens, split at spaces, tabs and no-break spaces, to the tokens.
void AppendTokens(std::string_view text, std::vector<std::string_view>& tokens);

// Whether the line is a QSO line: its first characters but spaces and tabs are "QSO:", in any
// letter case.
bool IsQsoLine(std::string_view line);

// Reads a QSO line: frequency, mode, date, time and own call, then the sent exchange, the
// partner's call and the received exchange, and perhaps a last transmitter digit. The partner is
// the token that looks like a call sign nearest the middle of the tokens after the own call; a
// locator only where no other token looks like a call. Empty when the line cannot be read so.
// The tokens buffer is reused from line to line, so that reading allocates nothing once it is
// large enough.
std::optional<TQsoFields> ReadQsoLine(std::string_view line, std::vector<std::string_view>& tokens);

// The minutes since 1970-01-01 00:00 of a date "YYYY-MM-DD" or "YYYYMMDD" and a time "HHMM",
// "HH:MM" or "HH.MM"; empty when either is not a real date or time.
std::optional<std::int32_t> MinuteOf(std::string_view date, std::string_view time);

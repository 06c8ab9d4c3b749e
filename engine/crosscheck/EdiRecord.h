// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// What the check takes from a QSO record of an EDI log, as views into the record, the header's
// values and the caller's token buffer.
struct TEdiQso {
    std::int32_t Minute = 0; // minutes since 1970-01-01 00:00 UTC
    std::string_view Partner;
    std::string_view Mode; // the record's mode code as a mode: "SSB", "CW", or the code
    std::span<const std::string_view> Sent;
    std::span<const std::string_view> Received;
};

// The station's own values from an EDI log's header, which every record's sent exchange ends with.
struct TEdiOwnExchange {
    std::string_view Exchange; // "PExch"
    std::string_view Locator;  // "PWWLo"
};

// Reads a QSO record: its date "YYMMDD" (of the years 2000 to 2099; "YYYYMMDD" too) and time
// "HHMM", the partner's call, the mode code; the sent exchange the sent RST and number, then the
// header's exchange and locator, mirroring the received one: the received RST, number, exchange
// and locator. An empty field gives no token. Empty when the record has no real date or time, or
// no call. The tokens buffer is reused from record to record.
std::optional<TEdiQso> ReadEdiRecord(std::string_view record, const TEdiOwnExchange& own,
                                     std::vector<std::string_view>& tokens);

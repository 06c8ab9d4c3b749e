// SPDX-License-Identifier: GPL-3.0-or-later

#include "EdiRecord.h"

#include "BandMode.h"
#include "EdiLines.h"
#include "QsoLine.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

// The spans returned are views of the tokens buffer, so a result holds only until the next call
// that reuses the buffer.
std::optional<TEdiQso> ReadEdiRecord(std::string_view record, const TEdiOwnExchange& own,
                                     std::vector<std::string_view>& tokens) {
    const auto fields = EdiRecordFields(record);
    if (fields[erCall].empty()) {
        return std::nullopt;
    }
    std::string_view date = fields[erDate];
    // Of this century: "20" before a six-digit date.
    std::array<char, 8> fullDate{'2', '0'};
    // The date "240506" becomes "20240506" in fullDate, which date then views; a date of another
    // length goes to MinuteOf as it stands.
    if (date.size() == 6) {
        std::copy(date.begin(), date.end(), fullDate.begin() + 2);
        date = std::string_view(fullDate.data(), fullDate.size());
    }
    const std::optional<std::int32_t> minute = MinuteOf(date, fields[erTime]);
    if (!minute) {
        return std::nullopt;
    }
    tokens.clear();
    for (const std::string_view sent :
         {fields[erSentRst], fields[erSentNumber], own.Exchange, own.Locator}) {
        AppendTokens(sent, tokens);
    }
    // Both exchanges share one buffer, and this count marks where the received tokens start.
    const std::size_t sent = tokens.size();
    for (const std::string_view received :
         {fields[erReceivedRst], fields[erReceivedNumber], fields[erReceivedExchange],
          fields[erReceivedLocator]}) {
        AppendTokens(received, tokens);
    }
    // Taken after the last append: a vector that grows moves its elements, which would leave an
    // earlier span dangling.
    const std::span<const std::string_view> all(tokens);
    return TEdiQso{*minute, fields[erCall], EdiMode(fields[erMode]), all.first(sent),
                   all.subspan(sent)};
}

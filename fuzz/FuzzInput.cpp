// SPDX-License-Identifier: GPL-3.0-or-later

#include "FuzzInput.h"

namespace {

bool Bit(std::uint8_t byte, int bit) {
    return ((byte >> bit) & 1U) != 0;
}

} // namespace

bool ParseFuzzInput(const std::uint8_t* data, std::size_t size, TFuzzInput& input) {
    if (size < 4) {
        return false;
    }
    TListOptions& options = input.Options;
    options.Category = Bit(data[0], 0);
    options.CategoryMode = Bit(data[0], 1) ? cmWhole : cmFirstLetter;
    options.QsoCount = Bit(data[0], 2);
    options.Points = Bit(data[0], 3);
    options.Email = Bit(data[0], 4);
    options.Operators = Bit(data[0], 5);
    options.Name = Bit(data[0], 6);
    options.Address = Bit(data[0], 7);
    options.AddressAsWhole = Bit(data[1], 0);
    options.Cabrillo3 = Bit(data[1], 1);
    options.Utf8 = Bit(data[1], 2);
    input.EdiNames = Bit(data[1], 3);
    // Any byte value can be the separator; the cast lets it be compared with the text's chars,
    // whatever their sign.
    const char separator = static_cast<char>(data[2]);
    input.ChunkSeed = data[3];

    // The logs are views into data, not copies, so they are valid only as long as the caller's
    // buffer is.
    std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    input.Logs.clear();
    // Stops at 11 logs, as the remainder is added after the loop as the twelfth. With separator
    // ',' the bytes "a,,b" give "a", "" and "b"; an input of exactly four bytes gives one empty
    // log.
    while (input.Logs.size() + 1 < MaxFuzzLogs) {
        const auto end = rest.find(separator);
        if (end == std::string_view::npos) {
            break;
        }
        input.Logs.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    input.Logs.push_back(rest);
    return true;
}

bool LinesHaveOneLength(const TListOptions& options) {
    return !options.Address || !options.AddressAsWhole;
}

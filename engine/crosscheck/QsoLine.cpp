// SPDX-License-Identifier: GPL-3.0-or-later

#include "QsoLine.h"

#include "CallSign.h"

#include <cstddef>
#include <limits>

namespace {

constexpr unsigned char NoBreakSpace = 0xA0; // Windows-1250's, and the second byte of UTF-8's

// Whether the byte at position i, one of 0x80 to 0xBF, continues a UTF-8 character begun before
// it: in a one-byte code page such a byte after a letter above 0x7F (0xA0 after "Ź") is a
// character of its own.
bool ContinuesUtf8Character(std::string_view line, std::size_t i) {
    std::size_t lead = i;
    while (lead > 0 && i - lead < 3 &&
           (static_cast<unsigned char>(line[lead - 1]) & 0xC0) == 0x80) {
        --lead;
    }
    if (lead == 0) {
        return false;
    }
    const auto first = static_cast<unsigned char>(line[lead - 1]);
    const std::size_t length = first >= 0xF0 && first <= 0xF4   ? 4
                               : first >= 0xE0 && first <= 0xEF ? 3
                               : first >= 0xC2 && first <= 0xDF ? 2
                                                                : 0;
    return i - (lead - 1) < length;
}

// The length of the separator at position i of the line, 0 when there is none: a space, a tab,
// or a no-break space in UTF-8 or in a one-byte code page.
std::size_t SeparatorAt(std::string_view line, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(line[k]); };
    if (line[i] == ' ' || line[i] == '\t') {
        return 1;
    }
    if (byte(i) == 0xC2 && i + 1 < line.size() && byte(i + 1) == NoBreakSpace) {
        return 2;
    }
    return byte(i) == NoBreakSpace && !ContinuesUtf8Character(line, i) ? 1 : 0;
}

// The value of the digits, or -1 when any byte is not a digit.
int Digits(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

// The index of the partner's call among the tokens after the own call: the call-shaped one
// nearest the middle, the earlier on a tie; a locator only when nothing else looks like a call.
std::optional<std::size_t> PartnerIndex(std::span<const std::string_view> rest) {
    const std::size_t middle = (rest.size() - 1) / 2;
    std::optional<std::size_t> call;
    std::optional<std::size_t> locator;
    const auto nearer = [&](std::size_t i, const std::optional<std::size_t>& best) {
        const auto distance = [&](std::size_t k) { return k > middle ? k - middle : middle - k; };
        return !best || distance(i) < distance(*best);
    };
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (!LooksLikeCall(rest[i])) {
            continue;
        }
        auto& best = IsLocator(rest[i]) ? locator : call;
        if (nearer(i, best)) {
            best = i;
        }
    }
    return call ? call : locator;
}

} // namespace

void AppendTokens(std::string_view text, std::vector<std::string_view>& tokens) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Most bytes are ASCII letters, digits and signs, which never separate.
        if (const auto byte = static_cast<unsigned char>(text[i]); byte > ' ' && byte < 0x80) {
            ++i;
            continue;
        }
        const std::size_t separator = SeparatorAt(text, i);
        if (separator == 0) {
            ++i;
            continue;
        }
        if (i > start) {
            tokens.push_back(text.substr(start, i - start));
        }
        i += separator;
        start = i;
    }
    if (start < text.size()) {
        tokens.push_back(text.substr(start));
    }
}

bool IsQsoLine(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line.size() - first < 4) {
        return false;
    }
    const std::string_view tag = line.substr(first, 4);
    return (tag[0] == 'Q' || tag[0] == 'q') && (tag[1] == 'S' || tag[1] == 's') &&
           (tag[2] == 'O' || tag[2] == 'o') && tag[3] == ':';
}

std::optional<std::int32_t> MinuteOf(std::string_view date, std::string_view time) {
    int year = -1;
    int month = -1;
    int day = -1;
    if (date.size() == 10 && date[4] == '-' && date[7] == '-') {
        year = Digits(date.substr(0, 4));
        month = Digits(date.substr(5, 2));
        day = Digits(date.substr(8, 2));
    } else if (date.size() == 8) {
        year = Digits(date.substr(0, 4));
        month = Digits(date.substr(4, 2));
        day = Digits(date.substr(6, 2));
    }
    int hour = -1;
    int minute = -1;
    if (time.size() == 4) {
        hour = Digits(time.substr(0, 2));
        minute = Digits(time.substr(2, 2));
    } else if (time.size() == 5 && (time[2] == ':' || time[2] == '.')) {
        hour = Digits(time.substr(0, 2));
        minute = Digits(time.substr(3, 2));
    }
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        return std::nullopt;
    }
    const std::int64_t minutes =
        DaysFromCivil(year, month, day) * 1440 + std::int64_t{hour} * 60 + minute;
    // Years past 6000 or so do not fit; no log is dated so. A week is kept free at either end,
    // so that a clock offset and the window added to a time never leave an int.
    constexpr std::int64_t Spare = std::int64_t{7} * 1440;
    if (minutes < std::numeric_limits<std::int32_t>::min() + Spare ||
        minutes > std::numeric_limits<std::int32_t>::max() - Spare) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(minutes);
}

std::optional<TQsoFields> ReadQsoLine(std::string_view line,
                                      std::vector<std::string_view>& tokens) {
    if (!IsQsoLine(line)) {
        return std::nullopt;
    }
    tokens.clear();
    AppendTokens(line.substr(line.find(':') + 1), tokens);
    // Frequency, mode, date, time, own call and at least the partner's call.
    constexpr std::size_t Own = 4;
    if (tokens.size() < Own + 2) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> minute = MinuteOf(tokens[2], tokens[3]);
    if (!minute) {
        return std::nullopt;
    }
    std::span<const std::string_view> rest = std::span(tokens).subspan(Own + 1);
    // On an odd count of tokens a last 0 or 1 is the transmitter.
    if (tokens.size() % 2 == 1 && (rest.back() == "0" || rest.back() == "1") && rest.size() > 1) {
        rest = rest.first(rest.size() - 1);
    }
    const std::optional<std::size_t> partner = PartnerIndex(rest);
    if (!partner) {
        return std::nullopt;
    }
    return TQsoFields{tokens[0],
                      tokens[1],
                      *minute,
                      tokens[Own],
                      rest[*partner],
                      rest.first(*partner),
                      rest.subspan(*partner + 1)};
}

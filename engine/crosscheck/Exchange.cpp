// SPDX-License-Identifier: GPL-3.0-or-later

#include "Exchange.h"

#include "TextHelpers.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// Compares the exchange one station sent with the other's copy of it. ExchangePrint packs an
// exchange into an integer, and ExchangesAgree compares two of these without the texts;
// ExchangeDifference works on the tokens and returns what differs. Both ways cut the tokens into
// at most four fields, ignore leading zeros and the case of ASCII letters, and decide by Agree. A
// print holds only a hash of a field that is not a small number, so two prints may agree where
// ExchangeDifference still finds a difference.
constexpr std::size_t MostFields = 4;
// Four fields of 16 bits fill 64 bits, so TExchangePrint must hold that many; the 0xFFFF masks
// below follow this width.
constexpr unsigned FieldBits = 16;
constexpr std::uint32_t NumberMark = 0x8000; // a field below it is a hash, at or above a number

// The exchange cut into its fields: a token each, the last of them holding every token left.
using TFields = std::array<std::span<const std::string_view>, MostFields>;

// Six tokens a b c d e f become a, b, c and "d e f". Only the returned number of entries is set.
std::size_t CutIntoFields(std::span<const std::string_view> tokens, TFields& fields) {
    const std::size_t count = std::min(tokens.size(), MostFields);
    for (std::size_t i = 0; i < count; ++i) {
        fields[i] = i + 1 < MostFields ? tokens.subspan(i, 1) : tokens.subspan(i);
    }
    return count;
}

bool IsNumber(std::string_view token) {
    return !token.empty() &&
           std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The token as it is compared: a number without its leading zeros, letters upper-cased.
std::string_view Compared(std::string_view token) {
    if (IsNumber(token)) {
        // Stops at the last digit, so "007" becomes "7" and "000" stays "0". The result is a view,
        // so callers fold the case as they compare or hash.
        while (token.size() > 1 && token.front() == '0') {
            token.remove_prefix(1);
        }
    }
    return token;
}

bool SameToken(std::string_view a, std::string_view b) {
    a = Compared(a);
    b = Compared(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return UpperAscii(x) == UpperAscii(y);
           });
}

bool SameField(std::span<const std::string_view> a, std::span<const std::string_view> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameToken);
}

std::uint32_t FieldPrint(std::span<const std::string_view> field) {
    if (field.size() == 1 && IsNumber(field[0])) {
        const std::string_view digits = Compared(field[0]);
        std::uint32_t value = 0;
        // Five digits cannot overflow the value. Numbers up to 32767 are kept exactly, 599 as
        // 0x8257; larger ones go on to the hash.
        for (const char c : digits.substr(0, 5)) {
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        if (digits.size() <= 5 && value < NumberMark) {
            return NumberMark | value;
        }
    }
    std::uint64_t hash = 14695981039346656037ULL; // FNV-1a
    const auto add = [&](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    };
    for (const std::string_view token : field) {
        for (const char c : Compared(token)) {
            add(static_cast<unsigned char>(UpperAscii(c)));
        }
        add(0x1F); // between tokens, so that "1 23" and "12 3" differ
    }
    hash ^= hash >> 32;
    hash ^= hash >> 16;
    // 1 to 0x7FFF: 0 is no field.
    return static_cast<std::uint32_t>(hash % (NumberMark - 1)) + 1;
}

// Whether the fields of a stand in b in their order, a having fewer.
template <class Same> bool StandIn(std::size_t a, std::size_t b, Same&& same) {
    // Takes the earliest match for each field, which leaves the most room for the rest: "599 14"
    // stands in "599 ABC 14", but "14 599" does not.
    std::size_t at = 0;
    for (std::size_t i = 0; i < b && at < a; ++i) {
        if (same(at, i)) {
            ++at;
        }
    }
    return at == a;
}

// Whether two exchanges of so many fields agree, same(i, j) telling whether the sent one's i-th
// field is the received one's j-th.
template <class Same> bool Agree(std::size_t sent, std::size_t received, Same&& same) {
    // An empty exchange gives nothing to compare, so it counts as agreeing.
    if (sent == 0 || received == 0) {
        return true;
    }
    if (sent == received) {
        for (std::size_t i = 0; i < sent; ++i) {
            if (!same(i, i)) {
                return false;
            }
        }
        return true;
    }
    // StandIn passes the shorter side's index first; the lambda swaps them back for same.
    return sent < received
               ? StandIn(sent, received, same)
               : StandIn(received, sent, [&](std::size_t i, std::size_t j) { return same(j, i); });
}

std::size_t FieldCount(TExchangePrint print) {
    std::size_t count = 0;
    // Relies on FieldPrint never giving 0, so the first zero field ends the exchange.
    while (count < MostFields && ((print >> (FieldBits * count)) & 0xFFFF) != 0) {
        ++count;
    }
    return count;
}

std::string Joined(std::span<const std::string_view> tokens) {
    std::string text;
    for (const std::string_view token : tokens) {
        text += text.empty() ? "" : " ";
        text += token;
    }
    return text;
}

} // namespace

TExchangePrint ExchangePrint(std::span<const std::string_view> tokens) {
    TFields fields;
    const std::size_t count = CutIntoFields(tokens, fields);
    TExchangePrint print = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The first field takes the lowest bits: "599 14" gives 0x800E8257. Widened before the
        // shift, as 32 bits would not hold the later fields.
        print |= TExchangePrint{FieldPrint(fields[i])} << (FieldBits * i);
    }
    return print;
}

bool ExchangesAgree(TExchangePrint sent, TExchangePrint received) {
    const auto field = [](TExchangePrint print, std::size_t i) {
        return (print >> (FieldBits * i)) & 0xFFFF;
    };
    return Agree(FieldCount(sent), FieldCount(received), [&](std::size_t i, std::size_t j) {
        return field(sent, i) == field(received, j);
    });
}

TExchangeDifference ExchangeDifference(std::span<const std::string_view> sent,
                                       std::span<const std::string_view> received) {
    TFields sentFields;
    TFields receivedFields;
    const std::size_t sentCount = CutIntoFields(sent, sentFields);
    const std::size_t receivedCount = CutIntoFields(received, receivedFields);
    const auto same = [&](std::size_t i, std::size_t j) {
        return SameField(sentFields[i], receivedFields[j]);
    };
    if (Agree(sentCount, receivedCount, same)) {
        return {};
    }
    // Fields side by side only where each token has its counterpart.
    if (sent.size() != received.size()) {
        return {Joined(sent), Joined(received)};
    }
    TExchangeDifference difference;
    // Equal token counts mean equal field counts, so one index serves both sides: "599 14 KO02"
    // against "599 15 KO03" gives "14 KO02" and "15 KO03".
    for (std::size_t i = 0; i < sentCount; ++i) {
        if (!same(i, i)) {
            if (!difference.Sent.empty()) {
                difference.Sent += ' ';
                difference.Received += ' ';
            }
            difference.Sent += Joined(sentFields[i]);
            difference.Received += Joined(receivedFields[i]);
        }
    }
    return difference;
}

// Tests the form alone; the caller must know whether the log writes such ids.
bool EndsInTransmitterId(std::span<const std::string_view> received) {
    return !received.empty() && received.back().size() == 1 && received.back()[0] >= '0' &&
           received.back()[0] <= '9';
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// An exchange as the check keeps it, in 64 bits: its first three tokens and the rest as a fourth
// field, each field in 16 bits, a number below 32,768 (without its leading zeros) as itself and
// any other field as a hash of its tokens, letters upper-cased; 0 where there is no field. Most
// differences are in numbers, which are told apart always.
using TExchangePrint = std::uint64_t;

TExchangePrint ExchangePrint(std::span<const std::string_view> tokens);

// Whether an exchange sent and the other side's copy of it agree on what both logged: field by
// field where they have as many fields, else where the shorter one's fields stand in the longer
// one in their order (one side did not log a field); an empty one agrees with any.
bool ExchangesAgree(TExchangePrint sent, TExchangePrint received);

// Where an exchange sent and the other side's copy differ, by the same rule, as each side's
// tokens: the fields that differ, or the whole exchanges where they have not as many tokens. Both
// empty where they agree.
struct TExchangeDifference {
    std::string Sent;
    std::string Received;
};

TExchangeDifference ExchangeDifference(std::span<const std::string_view> sent,
                                       std::span<const std::string_view> received);

// Whether the tokens (a QSO line's received exchange) end in what may be a transmitter's id: a
// single digit.
bool EndsInTransmitterId(std::span<const std::string_view> received);

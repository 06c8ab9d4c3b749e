// SPDX-License-Identifier: GPL-3.0-or-later

#include "MailAddress.h"

#include <algorithm>

// Decides by characters alone, without asking any server, whether a text can serve as one address,
// and cuts out an address's domain. Both functions split at the last "@"; an earlier one is among
// the special characters, so a text with two is refused.
bool IsMailAddress(std::string_view text) {
    const std::size_t at = text.rfind('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == text.size()) {
        return false;
    }
    constexpr std::string_view special = "<>()[],;:\\\"@";
    const auto plain = [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7F && special.find(c) == std::string_view::npos;
    };
    const std::string_view local = text.substr(0, at);
    const std::string_view domain = text.substr(at + 1);
    return std::ranges::all_of(local, plain) && std::ranges::all_of(domain, plain) &&
           domain.find('.') != std::string_view::npos && domain.front() != '.' &&
           domain.back() != '.';
}

std::string_view DomainOf(std::string_view address) {
    // Without an "@" the sum wraps round to 0 and the whole text is returned.
    return address.substr(address.rfind('@') + 1);
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "ServerAddress.h"

#include "ReportMailing.h"
#include "TextHelpers.h"

#include <array>

namespace {

// Turns a mail server's URL into its host and the two flags that decide how TLS is used, or throws
// TSendError. CheckedServerAddress compares a lower-cased copy, so case does not matter, while
// errors show the URL as given. The host, freed of port, path and brackets, must equal one of
// these entries whole to count as loopback.
constexpr std::array<std::string_view, 3> LoopbackHosts = {"127.0.0.1", "::1", "localhost"};

} // namespace

TServerAddress CheckedServerAddress(std::string_view url) {
    const std::string shown(url);
    std::string lower(url);
    LowerCaseAscii(lower);
    TServerAddress address;
    std::size_t start = 0;
    if (lower.starts_with("smtps://")) {
        address.ImplicitTls = true;
        start = 8;
    } else if (lower.starts_with("smtp://")) {
        start = 7;
    } else {
        throw TSendError("Zły adres serwera poczty " + shown +
                         ": potrzebny smtps://serwer:465 albo smtp://serwer:587 (ze STARTTLS).");
    }
    const std::string_view rest = std::string_view(lower).substr(start);
    // Cut before looking for "@", so one in the path or query is not taken for a user.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) {
        throw TSendError("Adres serwera poczty " + shown +
                         " zawiera użytkownika lub hasło: użytkownika podaj osobno, hasło w "
                         "zmiennej ZESTAWNIK_SMTP_PASSWORD albo z klawiatury.");
    }
    std::string_view host = authority;
    if (host.starts_with('[')) {
        // An IPv6 address, its colons inside the brackets.
        const std::size_t close = host.find(']');
        // For "[::1]:587" close is 4, so three characters from index 1 give "::1".
        host = host.substr(1, close == std::string_view::npos ? close : close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) {
        throw TSendError("Adres serwera poczty " + shown + " nie ma nazwy serwera.");
    }
    address.Host = host;
    for (const std::string_view loopback : LoopbackHosts) {
        address.Loopback = address.Loopback || host == loopback;
    }
    return address;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// A mail server's address as sending may use it.
struct TServerAddress {
    std::string Host;
    bool ImplicitTls = false; // smtps://: TLS from the first byte
    bool Loopback = false;    // 127.0.0.1, ::1 or localhost: plain SMTP allowed without STARTTLS
};

// The server's address, checked before any connection: "smtps://host[:port]", or
// "smtp://host[:port]", over which STARTTLS is required unless the host is a loopback address.
// Throws TSendError, in Polish, for any other scheme, a URL without a host, or one holding a user
// or a password (which the URL would show wherever it is shown).
TServerAddress CheckedServerAddress(std::string_view url);

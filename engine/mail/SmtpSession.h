// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportMailing.h"
#include "ServerAddress.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// How one message went.
struct TSmtpResult {
    enum TKind {
        Sent,    // the server answered its data with 250
        Refused, // the server refused it with a reply of its own: the message is not delivered
        Lost,    // the connection failed once its data had begun: it may have been delivered
        NoServer // no message went: the server could not be reached, trusted or signed in to
    };
    TKind Kind = Sent;
    std::string Reason; // in Polish, for all but Sent
};

// A connection to the mail server through libcurl, kept for every message sent through it.
class TSmtpSession {
public:
    // Checks nothing and connects with the first message; the server's address as checked.
    TSmtpSession(const TMailServer& server, const TServerAddress& address);
    ~TSmtpSession();
    TSmtpSession(const TSmtpSession&) = delete;
    TSmtpSession& operator=(const TSmtpSession&) = delete;

    // Sends the message from the sender to the recipient; beforeData is called once the server
    // has taken the recipient, just before the message's bytes go out, and what it throws ends the
    // message unsent and is thrown here.
    TSmtpResult Send(const std::string& sender, const std::string& recipient,
                     std::string_view message, const std::function<void()>& beforeData);

private:
    struct TState;
    std::unique_ptr<TState> State;
};

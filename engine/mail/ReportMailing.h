// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

// One checked log's report and where it goes.
struct TReportLetter {
    std::string Call;
    std::string Address;          // as the log gives it ("E-MAIL:", "EMAIL:", "RHBBS"); empty: none
    std::filesystem::path Report; // the report's file in the reports' folder

    bool operator==(const TReportLetter&) const = default;
};

// What a run with the check hands on for sending its reports.
struct TMailing {
    std::string ContestName;            // the rules' name, else the logs' folder's
    std::filesystem::path Record;       // "zestawnik wysłane.txt" beside the list
    std::filesystem::path DryRunFolder; // "do wysłania" beside the list
    std::vector<TReportLetter> Letters; // one a checked log, in the listing's order

    bool operator==(const TMailing&) const = default;
    // Whether any entrant gave an address, so that there is anything to send.
    bool AnyAddress() const;
};

// The mail server and how to sign in to it.
struct TMailServer {
    std::string Url;      // "smtps://host:465", or "smtp://host:587" with STARTTLS required
    std::string User;     // empty: no sign-in
    std::string Password; // kept in memory only: never written to a file, a message or a log
    std::filesystem::path ExtraAuthority; // one more authority the server's certificate may have
};

// How the reports are sent.
struct TSendOptions {
    TMailServer Server;
    std::string Sender;     // the organiser's address: From and Reply-To
    bool Resend = false;    // send again those left "sending" and those whose report changed
    bool DryRun = false;    // write each message to DryRunFolder as a .eml file instead
    int PerMinute = 30;     // at most this many messages a minute; 0: no limit
    std::stop_token Stop{}; // asked: stops between two messages
};

// One message that could not be sent, and why, in Polish.
struct TSendFailure {
    std::string Call;
    std::string Address;
    std::string Reason; // "Serwer odrzucił wiadomość do …: 550 …"

    bool operator==(const TSendFailure&) const = default;
};

// What sending did.
struct TSendOutcome {
    std::size_t ToSend = 0;               // the letters this run tried to send, or write
    std::size_t Sent = 0;                 // of those, sent (or written as .eml)
    std::vector<std::string> AlreadySent; // calls the record holds as sent with this report
    std::vector<std::string> Uncertain;   // left "sending" by an earlier run, not sent again
    std::vector<std::string> Changed;     // sent earlier with another report, not sent again
    std::vector<TSendFailure> Failed;
    std::vector<std::string> WithoutAddress;
    bool Stopped = false; // a stop was asked, or the connection was lost: the rest not tried
    bool DryRun = false;  // the messages were written as .eml files, not sent

    bool operator==(const TSendOutcome&) const = default;
};

// Sending that cannot begin: a server's address that would send in the clear, a sender that is no
// address, a record that cannot be read as one; the message, in Polish, names what and why.
class TSendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sends each letter with an address its report, as the record allows, recording each message
// before and after it is sent; progress (when set) is told how many of ToSend are done. Throws
// TSendError, or TFileError for the record, before anything is sent when sending cannot begin.
TSendOutcome SendReports(const TMailing& mailing, const TSendOptions& options,
                         const std::function<void(std::size_t done, std::size_t total)>& progress);

// What sending did, in Polish lines for a front end to show.
std::vector<std::string> SendOutcomeLines(const TSendOutcome& outcome);

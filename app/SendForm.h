// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Notice.h"
#include "ReportMailing.h"
#include "Settings.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <thread>

// How the reports go out: SendReports, or a test's stand-in for it.
using TSendFunction = std::function<TSendOutcome(
    const TMailing& mailing, const TSendOptions& options,
    const std::function<void(std::size_t done, std::size_t total)>& progress)>;

// What the window "Wysyłanie raportów" means: the mail server, its port, the user and the
// password signing in, the sender's address, the messages a minute, one more authority to trust,
// whether to send again the uncertain and changed reports or only write the messages, how many
// reports are sent, and what "Wyślij" and "Anuluj" do. Sending goes on a thread of its own, so that
// the window stays drawn and "Anuluj" can stop it between two messages; everything else is called
// on the view's thread.
class TSendForm {
public:
    TSendForm(TMailing mailing, TSendFunction send);

    const TKeptSending& Choices() const { return Kept; }
    const std::string& Password() const { return Secret; }
    void SetServer(const std::string& server) { Kept.Server = server; }
    void SetPort(const std::string& port) { Kept.Port = port; }
    void SetUser(const std::string& user) { Kept.User = user; }
    void SetPassword(const std::string& password) { Secret = password; }
    void SetSender(const std::string& sender) { Kept.Sender = sender; }
    void SetRate(const std::string& rate) { Kept.Rate = rate; }
    void SetAuthority(const std::string& file) { Kept.Authority = file; }
    bool Resend() const { return ResendChosen; }
    bool DryRun() const { return DryRunChosen; }
    void SetResend(bool resend) { ResendChosen = resend; }
    // Writing the messages only: no server is needed.
    void SetDryRun(bool dryRun) { DryRunChosen = dryRun; }

    // Puts the choices kept in the store on the form; the password is never among them.
    void Restore(const TSettingsStore& store);
    // Where the form keeps its choices when sending starts and when the window closes.
    void KeepChoicesIn(TSettingsStore* store) { Store = store; }

    // "Wyślij": keeps the choices, then sends on a thread of its own, calling progressed after
    // each message and ended once it is over, both on that thread; the view then calls Finish on
    // its own. A field that cannot be sent with: the notice to show instead, and nothing starts.
    std::optional<TNotice> Send(std::function<void()> progressed, std::function<void()> ended);
    // While sending goes on, "Wyślij" is disabled.
    bool Sending() const { return Run.joinable(); }
    // The bar's "Wysłano N z M": the messages sent, of those this sending tries.
    std::size_t Done() const { return DoneCount; }
    std::size_t Total() const { return TotalCount; }
    std::string ProgressText() const;
    // Waits for the sending's end (at once after ended was called): what it did, in Polish.
    TNotice Finish();
    // "Anuluj" and the close box: keeps the choices; true when the view closes now. During sending
    // it asks it to stop after the message being sent and gives false.
    bool Cancel();

private:
    std::optional<std::string> WrongField() const;
    void Keep();

    TMailing Mailing;
    TSendFunction SendFunction;
    TKeptSending Kept;
    std::string Secret;
    bool ResendChosen = false;
    bool DryRunChosen = false;
    TSettingsStore* Store = nullptr;
    std::atomic<std::size_t> DoneCount = 0;
    std::atomic<std::size_t> TotalCount = 0;
    // What the sending gave, or why it failed (written on its thread before it ends), and the
    // sending going on: last, so that it is stopped and waited for first.
    std::optional<TSendOutcome> Outcome;
    std::string Failure;
    std::jthread Run;
};

// The server's URL for the port: implicit TLS on 465 ("smtps://host:465"), STARTTLS on any
// other ("smtp://host:587").
std::string MailServerUrl(const std::string& server, const std::string& port);

// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportSending.h"

#include "Console.h"
#include "ControlEscapes.h"
#include "MailAddress.h"
#include "Utf8Path.h"

#include <cstdlib>

namespace {

// The status of a run whose reports were not all sent.
constexpr int NotAllSent = 3;

// The password of the server's user: the environment's, else typed on the terminal.
std::optional<std::string> Password(const TCommandLineChoices& choices) {
    // A variable that is set but empty still counts as given: the password is then empty and
    // nothing is asked.
    if (const char* given = std::getenv("ZESTAWNIK_SMTP_PASSWORD"); given != nullptr) {
        return std::string(given);
    }
    // The prompt goes to standard error but the answer comes from standard input, so it is the
    // input that must be a terminal.
    if (!IsTerminal(stdin)) {
        return std::nullopt;
    }
    WriteText(stderr, "Hasło użytkownika " + EscapeControls(choices.SmtpUser) + " serwera " +
                          choices.Smtp + ": ");
    // The prompt has no line end, so it is flushed to be seen before the wait for typing.
    std::fflush(stderr);
    std::optional<std::string> typed = ReadHiddenLine();
    WriteText(stderr, "\n");
    return typed;
}

} // namespace

// The checks that need nobody's answer come first, so a missing sender or server is told before a
// password is asked for.
TSendingOrMistake SendingOf(const TCommandLineChoices& choices) {
    if (!choices.SendReports) {
        // Neither member set: the caller reads the empty Mistake as leave to go on, and the empty
        // Options as nothing to send.
        return {};
    }
    if (choices.Sender.empty()) {
        return {.Mistake = "--send-reports wymaga adresu organizatora: --sender ADRES"};
    }
    if (!IsMailAddress(choices.Sender)) {
        return {.Mistake = "zły adres w --sender: " + choices.Sender};
    }
    if (choices.Smtp.empty() && !choices.DryRun) {
        return {.Mistake = "--send-reports wymaga serwera poczty (--smtp URL) albo --dry-run"};
    }
    TSendOptions options;
    options.Server.Url = choices.Smtp;
    options.Server.User = choices.SmtpUser;
    options.Server.ExtraAuthority = PathFromUtf8(choices.SmtpCa);
    options.Sender = choices.Sender;
    options.Resend = choices.Resend;
    options.DryRun = choices.DryRun;
    options.PerMinute = RateValue(choices.Rate);
    // A dry run, or a server given without a user, goes on with no password asked.
    if (!choices.SmtpUser.empty() && !choices.DryRun) {
        std::optional<std::string> password = Password(choices);
        if (!password) {
            return {.Mistake = "brak hasła do serwera poczty: ustaw zmienną "
                               "ZESTAWNIK_SMTP_PASSWORD (standardowe wejście nie jest "
                               "terminalem, w którym można je wpisać)"};
        }
        options.Server.Password = std::move(*password);
    }
    return {.Options = std::move(options)};
}

int SendRunReports(std::FILE* stream, const TRunResult& result, const TSendOptions& options) {
    if (!result.Mailing) {
        return 0;
    }
    // The progress line rewrites itself with a carriage return, which would only pile up in a
    // redirected file.
    const bool shown = IsTerminal(stream);
    const TSendOutcome outcome =
        SendReports(*result.Mailing, options, [&](std::size_t done, std::size_t total) {
            if (shown) {
                WriteText(stream,
                          "\rWysłano " + std::to_string(done) + " z " + std::to_string(total));
                std::fflush(stream);
            }
        });
    // The progress leaves the cursor after text such as "Wysłano 3 z 10"; the line end keeps the
    // outcome from running into it.
    std::string lines = shown && outcome.Sent > 0 ? "\n" : "";
    for (const std::string& line : SendOutcomeLines(outcome)) {
        // Escaped line by line, before the line end is added, which would otherwise be written out
        // as an escape too.
        lines += EscapeControls(line) + "\n";
    }
    WriteText(stream, lines);
    // A stop gives 3 even when no report failed.
    return outcome.Failed.empty() && !outcome.Stopped ? 0 : NotAllSent;
}

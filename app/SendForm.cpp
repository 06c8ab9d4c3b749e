// SPDX-License-Identifier: GPL-3.0-or-later

#include "SendForm.h"

#include "ErrorText.h"
#include "Joined.h"
#include "Utf8Path.h"

#include <algorithm>
#include <exception>
#include <stop_token>
#include <utility>
#include <vector>

namespace {

// Checks the sending window's fields, sends the reports on a thread of its own and words the
// result. Send turns the fields into options once WrongField finds nothing to object to, and the
// thread leaves either an outcome or a failure text. Finish joins that thread before reading them,
// so they need no lock; the progress counts are updated while it runs.
constexpr const char* SendingTitle = "Wysyłanie raportów";
// More lines than this go behind the box's details, so that it fits on the screen.
constexpr std::size_t TextLines = 12;

std::size_t Addressed(const TMailing& mailing) {
    return static_cast<std::size_t>(std::ranges::count_if(
        mailing.Letters, [](const TReportLetter& letter) { return !letter.Address.empty(); }));
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    // The first search found a character that is not a blank, so the last one exists too and the
    // length is at least 1.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The field's whole number when it is one from lowest to highest.
std::optional<int> NumberIn(const std::string& text, int lowest, int highest) {
    // Five digits at most keep std::stoi within int, and digits alone rule out signs, blanks and
    // the exceptions it throws for text that is no number.
    if (text.empty() || text.size() > 5 ||
        !std::ranges::all_of(text, [](char digit) { return digit >= '0' && digit <= '9'; })) {
        return std::nullopt;
    }
    const int number = std::stoi(text);
    return number >= lowest && number <= highest ? std::optional<int>(number) : std::nullopt;
}

// As many as the command line's --rate takes.
constexpr int MostPerMinute = 9999;

TNotice OutcomeNotice(const TSendOutcome& outcome) {
    const std::vector<std::string> lines = SendOutcomeLines(outcome);
    // Fourteen lines give 12 in the text and 2 in the details; with 12 or fewer, cut is the end
    // and the details stay empty.
    const auto cut = lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), TextLines));
    return {.Kind = outcome.Failed.empty() ? TNoticeKind::Information : TNoticeKind::Error,
            .Title = SendingTitle,
            .Text = Joined({lines.begin(), cut}, "\n"),
            .Details = Joined({cut, lines.end()}, "\n")};
}

} // namespace

std::string MailServerUrl(const std::string& server, const std::string& port) {
    // Port 465 expects TLS from the first byte, so it gets the smtps scheme; every other port
    // starts as plain smtp.
    return (port == "465" ? "smtps://" : "smtp://") + server + ":" + port;
}

// The letters are counted in the member, as the parameter has been moved from by then; Mailing
// therefore has to stay declared before TotalCount.
TSendForm::TSendForm(TMailing mailing, TSendFunction send)
    : Mailing(std::move(mailing)), SendFunction(std::move(send)), TotalCount(Addressed(Mailing)) {}

void TSendForm::Restore(const TSettingsStore& store) {
    Kept = RestoreSending(store, Kept);
}

std::optional<std::string> TSendForm::WrongField() const {
    // Gives the first wrong field only. A dry run needs neither server nor port, but its rate and
    // sender are checked all the same.
    if (!DryRunChosen && Trimmed(Kept.Server).empty()) {
        return "Podaj serwer poczty, przez który pójdą raporty.";
    }
    if (!DryRunChosen && !NumberIn(Trimmed(Kept.Port), 1, 65535)) {
        return "Port serwera to liczba od 1 do 65535, a podano „" + Kept.Port + "”.";
    }
    if (!NumberIn(Trimmed(Kept.Rate), 0, MostPerMinute)) {
        return "Wiadomości na minutę to liczba od 0 (bez limitu) do " +
               std::to_string(MostPerMinute) + ", a podano „" + Kept.Rate + "”.";
    }
    const std::string sender = Trimmed(Kept.Sender);
    if (sender.empty()) {
        return "Podaj adres nadawcy: na niego uczestnicy odpowiedzą.";
    }
    if (sender.find('@') == std::string::npos) {
        return "Adres nadawcy „" + sender + "” nie jest adresem e-mail.";
    }
    return std::nullopt;
}

std::optional<TNotice> TSendForm::Send(std::function<void()> progressed,
                                       std::function<void()> ended) {
    Keep();
    if (Sending()) {
        return std::nullopt;
    }
    if (const std::optional<std::string> wrong = WrongField()) {
        return TNotice{.Kind = TNoticeKind::Error, .Title = SendingTitle, .Text = *wrong};
    }
    const std::string server = Trimmed(Kept.Server);
    // The rate can be dereferenced because WrongField has just accepted the same text with the
    // same limits. The server can be empty here only in a dry run, which then gets an empty URL.
    TSendOptions options{
        .Server = {.Url = server.empty() ? "" : MailServerUrl(server, Trimmed(Kept.Port)),
                   .User = Trimmed(Kept.User),
                   .Password = Secret,
                   .ExtraAuthority = PathFromUtf8(Trimmed(Kept.Authority))},
        .Sender = Trimmed(Kept.Sender),
        .Resend = ResendChosen,
        .DryRun = DryRunChosen,
        .PerMinute = *NumberIn(Trimmed(Kept.Rate), 0, MostPerMinute)};
    // Reset before the thread starts, so that nothing of an earlier sending shows in the progress
    // or is taken for this one's result.
    DoneCount = 0;
    TotalCount = Addressed(Mailing);
    Outcome.reset();
    Failure.clear();
    // The thread uses the form through its pointer, so the form has to outlive it. The options are
    // moved in, which leaves later edits of the fields without effect on this sending.
    Run = std::jthread([this, options = std::move(options), progressed = std::move(progressed),
                        ended = std::move(ended)](std::stop_token stop) mutable {
        options.Stop = std::move(stop);
        try {
            Outcome = SendFunction(Mailing, options, [&](std::size_t done, std::size_t total) {
                DoneCount = done;
                TotalCount = total;
                if (progressed) {
                    progressed();
                }
            });
        } catch (const std::exception& failure) {
            // Outcome stays empty in this case, which is how Finish tells a failure from a
            // finished sending.
            Failure = FailureText(failure);
        }
        // Reached after success and failure alike, on the sending thread; Finish joins that thread
        // and so has to be called from another.
        ended();
    });
    return std::nullopt;
}

std::string TSendForm::ProgressText() const {
    return "Wysłano " + std::to_string(Done()) + " z " + std::to_string(Total());
}

TNotice TSendForm::Finish() {
    if (Run.joinable()) {
        Run.join();
    }
    Run = {};
    if (!Outcome) {
        return {.Kind = TNoticeKind::Error, .Title = SendingTitle, .Text = Failure};
    }
    // Takes the outcome out of the form, leaving it empty.
    return OutcomeNotice(*std::exchange(Outcome, std::nullopt));
}

bool TSendForm::Cancel() {
    Keep();
    if (!Sending()) {
        return true;
    }
    // Only asks: the caller gets false at once, and the thread still has to be joined by Finish.
    Run.request_stop();
    return false;
}

void TSendForm::Keep() {
    if (Store != nullptr) {
        SaveSending(Kept, *Store);
    }
}

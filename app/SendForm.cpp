// SPDX-License-Identifier: GPL-3.0-or-later

#include "SendForm.h"

#include "ErrorText.h"
#include "Joined.h"

#include <algorithm>
#include <exception>
#include <stop_token>
#include <utility>
#include <vector>

namespace {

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
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsPort(const std::string& port) {
    if (port.empty() || port.size() > 5 ||
        !std::ranges::all_of(port, [](char digit) { return digit >= '0' && digit <= '9'; })) {
        return false;
    }
    const int number = std::stoi(port);
    return number >= 1 && number <= 65535;
}

TNotice OutcomeNotice(const TSendOutcome& outcome) {
    const std::vector<std::string> lines = SendOutcomeLines(outcome);
    const auto cut = lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), TextLines));
    return {.Kind = outcome.Failed.empty() ? TNoticeKind::Information : TNoticeKind::Error,
            .Title = SendingTitle,
            .Text = Joined({lines.begin(), cut}, "\n"),
            .Details = Joined({cut, lines.end()}, "\n")};
}

} // namespace

std::string MailServerUrl(const std::string& server, const std::string& port) {
    return (port == "465" ? "smtps://" : "smtp://") + server + ":" + port;
}

TSendForm::TSendForm(TMailing mailing, TSendFunction send)
    : Mailing(std::move(mailing)), SendFunction(std::move(send)), TotalCount(Addressed(Mailing)) {}

void TSendForm::Restore(const TSettingsStore& store) {
    Kept = RestoreSending(store, Kept);
}

std::optional<std::string> TSendForm::WrongField() const {
    if (Trimmed(Kept.Server).empty()) {
        return "Podaj serwer poczty, przez który pójdą raporty.";
    }
    if (!IsPort(Trimmed(Kept.Port))) {
        return "Port serwera to liczba od 1 do 65535, a podano „" + Kept.Port + "”.";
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
    TSendOptions options{.Server = {.Url = MailServerUrl(Trimmed(Kept.Server), Trimmed(Kept.Port)),
                                    .User = Trimmed(Kept.User),
                                    .Password = Secret,
                                    .ExtraAuthority = {}},
                         .Sender = Trimmed(Kept.Sender)};
    DoneCount = 0;
    TotalCount = Addressed(Mailing);
    Outcome.reset();
    Failure.clear();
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
            Failure = FailureText(failure);
        }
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
    return OutcomeNotice(*std::exchange(Outcome, std::nullopt));
}

bool TSendForm::Cancel() {
    Keep();
    if (!Sending()) {
        return true;
    }
    Run.request_stop();
    return false;
}

void TSendForm::Keep() {
    if (Store != nullptr) {
        SaveSending(Kept, *Store);
    }
}

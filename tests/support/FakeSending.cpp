// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeSending.h"

#include <algorithm>
#include <stop_token>

namespace {

// Plays a mailing without sending anything: the call walks the letters in order, files them as
// without address, refused or sent, and tells the progress. Guard covers Given and Allowed. Let
// adds permits from the test's thread, and a gated call takes one for each letter with an address.
TReportLetter Letter(const std::string& call, const std::string& address) {
    return {.Call = call, .Address = address, .Report = call + ".txt"};
}

} // namespace

TMailing TestMailing() {
    return {.ContestName = "Zawody Testowe",
            .Record = "zestawnik wysłane.txt",
            .DryRunFolder = "do wysłania",
            .Letters = {Letter("Q1AA", "q1aa@example.org"), Letter("Q2BBB", ""),
                        Letter("Q3CC", "q3cc@example.org"), Letter("Q4DD", "q4dd@example.org")}};
}

TSendOutcome
TFakeSending::operator()(const TMailing& mailing, const TSendOptions& options,
                         const std::function<void(std::size_t, std::size_t)>& progress) {
    {
        const std::lock_guard lock(Guard);
        TSendOptions given = options;
        // The recorded copy drops the stop token, so Given does not keep the caller's stop state
        // alive.
        given.Stop = {};
        Given.push_back(given);
    }
    TSendOutcome outcome;
    outcome.ToSend = static_cast<std::size_t>(std::ranges::count_if(
        mailing.Letters, [](const TReportLetter& letter) { return !letter.Address.empty(); }));
    std::size_t done = 0;
    if (progress) {
        progress(done, outcome.ToSend);
    }
    for (const TReportLetter& letter : mailing.Letters) {
        if (letter.Address.empty()) {
            outcome.WithoutAddress.push_back(letter.Call);
            continue;
        }
        std::stop_token stop = options.Stop;
        if (Gated) {
            std::unique_lock lock(Guard);
            // The wait returns the condition's value: false means a stop came while Allowed was 0,
            // so the unsigned count is not taken below zero.
            if (Moved.wait(lock, stop, [this] { return Allowed > 0; })) {
                --Allowed;
            }
        }
        // Asked after the wait, so a stop that ends the wait leaves this letter uncounted; the
        // results so far are still returned.
        if (stop.stop_requested()) {
            outcome.Stopped = true;
            break;
        }
        if (const auto refused = Refused.find(letter.Address); refused != Refused.end()) {
            outcome.Failed.push_back({.Call = letter.Call,
                                      .Address = letter.Address,
                                      .Reason = "Serwer odrzucił wiadomość do " + letter.Address +
                                                ": " + refused->second});
        } else {
            ++outcome.Sent;
        }
        // A refused letter moves the progress too, but one without an address does not:
        // TestMailing gives 0, 1, 2, 3 of 3.
        if (progress) {
            progress(++done, outcome.ToSend);
        }
    }
    return outcome;
}

void TFakeSending::Let(std::size_t letters) {
    {
        const std::lock_guard lock(Guard);
        Allowed += letters;
    }
    Moved.notify_all();
}

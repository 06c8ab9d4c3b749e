// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportMailing.h"

#include "CountedWords.h"
#include "ErrorText.h"
#include "FileError.h"
#include "FileReasons.h"
#include "Joined.h"
#include "MailAddress.h"
#include "MailMessage.h"
#include "Platform.h"
#include "SendRecord.h"
#include "ServerAddress.h"
#include "SmtpSession.h"
#include "Utf8Path.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace {

// A letter this run sends, its report read.
struct TOutgoing {
    // Points into the mailing's Letters, so that vector must stay unchanged for as long as the
    // outgoing letters are in use.
    const TReportLetter* Letter;
    std::string Name; // the report's file name, its key in the record
    std::string Bytes;
    // Taken from Bytes and recorded with the events, so that a later run can tell whether the
    // report has changed.
    std::uint64_t Hash;
};

// Waits until the next message may go at the rate asked for; false when a stop is asked meanwhile.
class TPace {
public:
    // 20 a minute gives a gap of 3 seconds; zero or less means no gap at all.
    explicit TPace(int perMinute)
        : Gap(perMinute > 0 ? std::chrono::microseconds(60'000'000 / perMinute)
                            : std::chrono::microseconds(0)) {}
    bool Wait(const std::stop_token& stop) {
        const auto now = std::chrono::steady_clock::now();
        if (Next > now) {
            // The mutex guards no data; the wait merely needs one. The predicate is always false,
            // so a spurious wake-up goes back to waiting, and only the time or a stop ends it.
            std::mutex mutex;
            std::condition_variable_any woken;
            std::unique_lock lock(mutex);
            woken.wait_until(lock, stop, Next, [] { return false; });
        }
        // Counts from the later of the planned time and now, so a slow message earns no burst
        // afterwards: with a 3-second gap, a slot planned for second 10 but reached at 15 puts the
        // next at 18, not 13.
        Next = std::max(Next, now) + Gap;
        return !stop.stop_requested();
    }

private:
    std::chrono::microseconds Gap;
    std::chrono::steady_clock::time_point Next{};
};

// The message of the letter, as it goes to the server and into a .eml file.
std::string LetterMessage(const TMailing& mailing, const TSendOptions& options,
                          const TOutgoing& outgoing, const std::string& messageId) {
    // The values follow the order of TMessageHeaders' fields. The date is the moment this message
    // is built, not the start of the run.
    return MailMessage({options.Sender, outgoing.Letter->Address,
                        "Kontrola QSO: " + mailing.ContestName + " — " + outgoing.Letter->Call,
                        messageId, std::chrono::system_clock::now()},
                       outgoing.Bytes);
}

// Sorts the letters out by their addresses and the record; reads the reports of those to go.
std::vector<TOutgoing> LettersToSend(const TMailing& mailing, const TSendOptions& options,
                                     const TSendRecord& record, TSendOutcome& outcome) {
    std::vector<TOutgoing> outgoing;
    for (const TReportLetter& letter : mailing.Letters) {
        // Each letter ends in just one place, either a list of the outcome or the outgoing
        // letters, so the order of these tests decides how it is reported.
        if (letter.Address.empty()) {
            outcome.WithoutAddress.push_back(letter.Call);
            continue;
        }
        if (!IsMailAddress(letter.Address)) {
            outcome.Failed.push_back(
                {letter.Call, letter.Address, "Zły adres e-mail w logu: " + letter.Address + "."});
            continue;
        }
        std::string bytes;
        try {
            // An unreadable report costs only its own letter. All reports are read before the
            // first message goes out.
            bytes = FileBytes(letter.Report);
        } catch (const TFileError& failure) {
            outcome.Failed.push_back({letter.Call, letter.Address, FailureText(failure)});
            continue;
        }
        std::string name = PathToUtf8(letter.Report.filename());
        const std::uint64_t hash = ReportHash(bytes);
        // The last event recorded under the report's file name, or null when there is none.
        const TSendRecord::TLast* last = record.Last(name);
        // Resend is not asked here: an unchanged report that was sent stays sent, even when
        // sending again is allowed.
        if (last != nullptr && last->Event == TRecordEvent::Sent && last->Hash == hash) {
            outcome.AlreadySent.push_back(letter.Call);
            continue;
        }
        // A last event of "sending" means that an earlier run did not record how it ended. The
        // message may have arrived, so only Resend sends it again.
        if (!options.Resend && last != nullptr && last->Event == TRecordEvent::Sending) {
            outcome.Uncertain.push_back(letter.Call);
            continue;
        }
        // The hash must differ here, as an equal one was dealt with above. A last event of Failed
        // passes all three tests, so that letter is tried again.
        if (!options.Resend && last != nullptr && last->Event == TRecordEvent::Sent) {
            outcome.Changed.push_back(letter.Call);
            continue;
        }
        // Name and bytes are moved away here, which is why the hash and the lookup come first.
        outgoing.push_back({&letter, std::move(name), std::move(bytes), hash});
    }
    return outgoing;
}

// Writes each message as "<report's name>.eml" into the folder.
void WriteMessages(const TMailing& mailing, const TSendOptions& options,
                   const std::vector<TOutgoing>& outgoing, TSendOutcome& outcome,
                   const std::function<void(std::size_t, std::size_t)>& progress) {
    std::error_code reason;
    // A folder that is already there is no error, so a dry run can be repeated into it.
    std::filesystem::create_directories(mailing.DryRunFolder, reason);
    if (reason) {
        throw TFileError("Nie można utworzyć katalogu", mailing.DryRunFolder, reason);
    }
    for (const TOutgoing& letter : outgoing) {
        if (options.Stop.stop_requested()) {
            outcome.Stopped = true;
            return;
        }
        std::filesystem::path file = mailing.DryRunFolder / letter.Letter->Report.filename();
        file.replace_extension(".eml");
        const std::string message =
            LetterMessage(mailing, options, letter, NewMessageId(DomainOf(options.Sender)));
        // Binary mode, because text mode on Windows would add a second CR to every CR LF of the
        // message.
        std::FILE* stream = OpenFile(file, "wb");
        if (stream == nullptr) {
            throw TFileError(CannotWriteFile, file, LastSystemError());
        }
        const bool written =
            std::fwrite(message.data(), 1, message.size(), stream) == message.size();
        // Read before fclose, which may replace the error that fwrite left.
        const std::error_code failure = LastSystemError();
        // fclose stands first in the condition so that the stream is closed even when the write
        // failed.
        if (std::fclose(stream) != 0 || !written) {
            throw TFileError(CannotWriteFile, file, failure);
        }
        ++outcome.Sent;
        if (progress) {
            progress(outcome.Sent, outcome.ToSend);
        }
    }
}

// Sends each message through one connection, recording it before its data and after.
void SendMessages(const TMailing& mailing, const TSendOptions& options,
                  const TServerAddress& address, TSendRecord& record,
                  const std::vector<TOutgoing>& outgoing, TSendOutcome& outcome,
                  const std::function<void(std::size_t, std::size_t)>& progress) {
    TSmtpSession session(options.Server, address);
    TPace pace(options.PerMinute);
    std::size_t done = 0;
    for (const TOutgoing& letter : outgoing) {
        // A stop takes effect here, before the message is built or recorded, so the remaining
        // letters are untouched and a later run can take them up.
        if (!pace.Wait(options.Stop)) {
            outcome.Stopped = true;
            return;
        }
        // The same ID goes into the message and into its "sending" entry, so the entry can be
        // matched with a message that did arrive.
        const std::string messageId = NewMessageId(DomainOf(options.Sender));
        const std::string message = LetterMessage(mailing, options, letter, messageId);
        const std::string& call = letter.Letter->Call;
        const TSmtpResult result =
            session.Send(options.Sender, letter.Letter->Address, message, [&] {
                // If the run breaks off after this entry, "sending" remains the last event and the
                // next run lists the call under Uncertain instead of sending a second copy.
                record.Add(call, letter.Name, letter.Hash, TRecordEvent::Sending, messageId);
            });
        switch (result.Kind) {
        case TSmtpResult::Sent:
            record.Add(call, letter.Name, letter.Hash, TRecordEvent::Sent);
            ++outcome.Sent;
            break;
        case TSmtpResult::Refused:
            // Replaces "sending" as the last event, so the next run tries the letter again without
            // Resend. A refusal concerns this letter alone, and the loop goes on.
            record.Add(call, letter.Name, letter.Hash, TRecordEvent::Failed);
            outcome.Failed.push_back({call, letter.Letter->Address, result.Reason});
            break;
        case TSmtpResult::Lost:
        case TSmtpResult::NoServer:
            // A lost message stays "sending" in the record: it may have been delivered.
            outcome.Failed.push_back({call, letter.Letter->Address, result.Reason});
            outcome.Stopped = true;
            return;
        }
        // Counts refused letters too, unlike outcome.Sent, so the progress reaches the total even
        // when some were refused.
        ++done;
        if (progress) {
            progress(done, outcome.ToSend);
        }
    }
}

// The calls, after what they are, on one line.
std::string CallsLine(std::string_view what, const std::vector<std::string>& calls) {
    return std::string(what) + LogCount(calls.size()) + ": " + Joined(calls, ", ") + ".";
}

} // namespace

bool TMailing::AnyAddress() const {
    return std::ranges::any_of(Letters,
                               [](const TReportLetter& letter) { return !letter.Address.empty(); });
}

TSendOutcome SendReports(const TMailing& mailing, const TSendOptions& options,
                         const std::function<void(std::size_t done, std::size_t total)>& progress) {
    // Checked before all else, as the sender goes into every message's headers and its domain into
    // every Message-ID.
    if (!IsMailAddress(options.Sender)) {
        throw TSendError("Zły adres nadawcy: \"" + options.Sender +
                         "\"; potrzebny adres organizatora, np. zawody@example.org.");
    }
    std::optional<TServerAddress> address;
    // A dry run needs no server, so its address stays empty; the dereference below is reached only
    // when this branch was taken.
    if (!options.DryRun) {
        address = CheckedServerAddress(options.Server.Url);
    }
    TSendRecord record(mailing.Record);
    TSendOutcome outcome;
    outcome.DryRun = options.DryRun;
    // A dry run is sorted by the same record as a real one, so it writes the messages that a real
    // run would send now.
    const std::vector<TOutgoing> outgoing = LettersToSend(mailing, options, record, outcome);
    outcome.ToSend = outgoing.size();
    // With nothing to send, neither the record is opened nor a session made.
    if (outgoing.empty()) {
        return outcome;
    }
    if (options.DryRun) {
        WriteMessages(mailing, options, outgoing, outcome, progress);
        return outcome;
    }
    // Comes after the dry run has returned: writing .eml files adds no events, so those letters
    // still count as unsent.
    record.Open();
    SendMessages(mailing, options, *address, record, outgoing, outcome, progress);
    return outcome;
}

std::vector<std::string> SendOutcomeLines(const TSendOutcome& outcome) {
    std::vector<std::string> lines;
    // ToSend leaves out the letters that were set aside, so 3 sent of 5 outgoing reads "Wysłano 3
    // z 5 raportów." however many letters the mailing had.
    lines.push_back((outcome.DryRun ? "Zapisano do wysłania " : "Wysłano ") +
                    std::to_string(outcome.Sent) + " z " + std::to_string(outcome.ToSend) +
                    (outcome.DryRun ? " wiadomości (pliki .eml)." : " raportów."));
    if (!outcome.AlreadySent.empty()) {
        lines.push_back(
            "Wysłane już wcześniej, pominięte: " + LogCount(outcome.AlreadySent.size()) + ".");
    }
    // Includes letters with a bad address or an unreadable report, which were not in ToSend, so
    // there can be more of these lines than the first line's numbers suggest.
    for (const TSendFailure& failure : outcome.Failed) {
        lines.push_back("Nie wysłano raportu " + failure.Call + " (" + failure.Address +
                        "): " + failure.Reason);
    }
    // Set by a requested stop as well as by a lost or unreachable server; in the latter case the
    // reason is in the last failure above.
    if (outcome.Stopped) {
        lines.push_back("Wysyłanie przerwane: pozostałych raportów nie wysłano.");
    }
    if (!outcome.Uncertain.empty()) {
        lines.push_back(CallsLine("Niepewne, przerwane w trakcie wysyłania (mogły dojść), "
                                  "niewysłane ponownie: ",
                                  outcome.Uncertain));
    }
    if (!outcome.Changed.empty()) {
        lines.push_back(
            CallsLine("Raporty zmienione od wysłania, niewysłane ponownie: ", outcome.Changed));
    }
    if (!outcome.WithoutAddress.empty()) {
        lines.push_back(CallsLine("Bez adresu e-mail: ", outcome.WithoutAddress));
    }
    return lines;
}

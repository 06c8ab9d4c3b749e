// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntrantReport.h"

#include "CrossCheck.h"

#include "BandMode.h"
#include "CheckTexts.h"
#include "EdiRecord.h"
#include "Exchange.h"
#include "QsoLine.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <set>

namespace {

// The kinds of problem a report has a section for, in its order.
enum class TSection {
    NotInLog,
    BustedCall,
    Unique,
    NoPartnerLog,
    Dupe,
    OutsidePeriod,
    Unreadable,
    Exchange,
    ClockOffset,
    PartnerBustedCall,
    OtherSuffix,
};

struct TSectionHead {
    TSection Kind;
    std::string_view Title;
    bool ShowsPartner; // the partner's line stands under each QSO
};

// WriteEntrantReport walks this table, so its rows give the order of the sections and a kind
// without a row gets none. WriteTotals writes the titles of the status sections again as its own
// literals: a title changed here must be changed there too.
constexpr TSectionHead Sections[] = {
    {TSection::NotInLog, "Brak w logu korespondenta", false},
    {TSection::BustedCall, "Błędny znak", true},
    {TSection::Unique, "Unikalne", false},
    {TSection::NoPartnerLog, "Bez logu korespondenta", false},
    {TSection::Dupe, "Powtórzone", false},
    {TSection::OutsidePeriod, "Poza czasem zawodów", true},
    {TSection::Unreadable, "Nieczytelne linie", false},
    {TSection::Exchange, "Różna wymiana", true},
    {TSection::ClockOffset, "Przesunięcie zegara", true},
    {TSection::PartnerBustedCall, "Korespondent przekręcił znak", true},
    {TSection::OtherSuffix, "Inny dodatek do znaku", true},
};

// The first seven kinds compare the QSO's single status, so a QSO stands in at most one of those
// sections. The last four test flag bits, so a QSO may stand in several of them, and in its
// status's section as well.
bool InSection(TSection section, const TQsoVerdict& verdict) {
    switch (section) {
    case TSection::NotInLog:
        return verdict.Status == TQsoStatus::NotInLog;
    case TSection::BustedCall:
        return verdict.Status == TQsoStatus::BustedCall;
    case TSection::Unique:
        return verdict.Status == TQsoStatus::Unique;
    case TSection::NoPartnerLog:
        return verdict.Status == TQsoStatus::NoPartnerLog;
    case TSection::Dupe:
        return verdict.Status == TQsoStatus::Dupe;
    case TSection::OutsidePeriod:
        return verdict.Status == TQsoStatus::OutsidePeriod;
    case TSection::Unreadable:
        return verdict.Status == TQsoStatus::Unreadable;
    case TSection::Exchange:
        return (verdict.Flags & (qfReceivedDiffers | qfSentDiffers)) != 0;
    // Takes any of three bits: a QSO comes here also when only its standing as a repeat was
    // changed by the corrected time, and WriteQso then names that flag after the line number.
    case TSection::ClockOffset:
        return (verdict.Flags & (qfClockOffset | qfDupeByCorrectedTime | qfFreedByCorrectedTime)) !=
               0;
    case TSection::PartnerBustedCall:
        return (verdict.Flags & qfPartnerBustedCall) != 0;
    case TSection::OtherSuffix:
        return (verdict.Flags & qfOtherSuffix) != 0;
    }
    return false;
}

// A report made in UTF-8, and written a few lines at a time.
class TReportText {
public:
    // Both arguments are kept by reference, so the input and the function object must outlive the
    // report. Nothing is written on destruction: what was gathered after the last full piece is
    // lost unless the owner calls Flush.
    TReportText(const TCheckInput& input, const std::function<void(std::string_view)>& write)
        : Input(input), Write(write) {}
    // Words of the program.
    TReportText& Words(std::string_view text) {
        Text += text;
        return *this;
    }
    // Bytes of the log, decoded in its code page.
    TReportText& LogBytes(std::size_t log, std::string_view bytes) {
        Text += LogText(Input, log, bytes);
        return *this;
    }
    // A line of the log, cut at QuotedLineLimit bytes with "…"; in UTF-8 not inside a character.
    TReportText& QuotedLine(std::size_t log, std::string_view line) {
        if (line.size() <= QuotedLineLimit) {
            return LogBytes(log, line);
        }
        // The limit counts the log's own bytes, before decoding, so the quoted text may come out
        // longer in UTF-8.
        std::size_t cut = QuotedLineLimit;
        if (Input.Logs()[log].CodePage == TCodePage::Utf8) {
            // line[cut] is the first byte left out, and it exists because the line is longer than
            // the limit. While it is a continuation byte (10xxxxxx) the cut would split a
            // character, so it moves back to the lead byte and drops the character whole: with a
            // two-byte character whose second byte stands at the limit, the cut moves back by one.
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
                --cut;
            }
        }
        return LogBytes(log, line.substr(0, cut)).Words("…");
    }
    TReportText& EndLine() {
        Text += "\r\n";
        // The size is tested only at a line's end, so a piece passed on from here always holds
        // whole lines. It may exceed FlushedSize by the rest of its last line.
        if (Text.size() >= FlushedSize) {
            Flush();
        }
        return *this;
    }
    // Writes what is left.
    void Flush() {
        if (!Text.empty()) {
            // The view is good only during this call, as Text is emptied and filled again after
            // it: a receiver that needs the bytes later has to copy them.
            Write(Text);
            Text.clear();
        }
    }

private:
    // What is gathered before it is written.
    static constexpr std::size_t FlushedSize = std::size_t{64} * 1024;

    const TCheckInput& Input;
    const std::function<void(std::string_view)>& Write;
    std::string Text;
};

// How many QSOs of the log have each side's copy of the exchange differ, and either: the count of
// the section, which holds both kinds.
struct TExchangeCounts {
    std::size_t Received = 0;
    std::size_t Sent = 0;
    std::size_t Either = 0;
};

// A log's QSOs are one unbroken run of indices from First. A QSO with both flags adds one to each
// side but only one to Either: flags of received, both and none over three QSOs give Received 2,
// Sent 1, Either 2, so Either may be less than the sum.
TExchangeCounts CountExchanges(const TCheckResult& result, const TCheckLog& log) {
    TExchangeCounts counts;
    for (std::uint32_t q = log.First; q < log.First + log.Count; ++q) {
        const std::uint8_t flags = result.Qsos[q].Flags;
        counts.Received += (flags & qfReceivedDiffers) != 0 ? 1 : 0;
        counts.Sent += (flags & qfSentDiffers) != 0 ? 1 : 0;
        counts.Either += (flags & (qfReceivedDiffers | qfSentDiffers)) != 0 ? 1 : 0;
    }
    return counts;
}

void WriteTotals(TReportText& report, const TLogCounts& n, const TExchangeCounts& exchanges,
                 const TLogVerdict& verdict) {
    const std::pair<std::string_view, std::size_t> totals[] = {
        {"Brak w logu korespondenta", n.NotInLog},
        {"Błędny znak", n.BustedCall},
        {"Unikalne", n.Unique},
        {"Bez logu korespondenta", n.NoPartnerLog},
        {"Powtórzone", n.Dupes},
        {"Poza czasem zawodów", n.OutsidePeriod},
        {"Nieczytelne linie", n.Unreadable},
    };
    report
        .Words("QSO: " + std::to_string(n.Qsos) + ", potwierdzone " + std::to_string(n.Confirmed) +
               " (" + PercentText(n.Confirmed, n.Qsos) + "%).")
        .EndLine();
    for (const auto& [words, count] : totals) {
        report.Words(std::string(words) + ": " + std::to_string(count)).EndLine();
    }
    report
        .Words("Różna wymiana: " + std::to_string(exchanges.Either) + " (odebrana " +
               std::to_string(exchanges.Received) + ", nadana " + std::to_string(exchanges.Sent) +
               ")")
        .EndLine();
    report.Words("Przesunięcie zegara: ");
    // An offset of zero is written as none. Otherwise WholeClock decides between two notes: the
    // whole log was corrected by the offset, or only the QSOs matched with its help.
    if (verdict.Offset == 0) {
        report.Words("brak");
    } else {
        report.Words(SignedMinutes(verdict.Offset) + " min" +
                     (verdict.WholeClock ? ", cały log poprawiony" : ", tylko QSO nim dopasowane"));
    }
    report.EndLine();
}

// The statuses' names as the score's section says what each cost, in the order of
// TReportScore::Losses.
constexpr std::string_view CostedStatusNames[CostedStatusCount] = {
    "Brak w logu korespondenta", "Błędny znak",         "Unikalne",
    "Bez logu korespondenta",    "Powtórzone",          "Poza czasem zawodów",
    "Różna wymiana odebrana",    "Przesunięcie zegara",
};

std::string SumsText(const TScoreSums& sums) {
    return "QSO " + std::to_string(sums.Qsos) + ", punkty " + std::to_string(sums.Points) +
           ", mnożniki " + std::to_string(sums.Multis);
}

// The score as logged and as checked, band by band, then what each status of the check cost.
void WriteScore(TReportText& report, std::size_t log, const TReportScore& score) {
    report.EndLine().Words("Wynik:").EndLine();
    const auto both = [&](std::string_view what, const TScoreSums& logged,
                          const TScoreSums& checked) {
        report
            .Words(std::string(what) + ": z logu " + SumsText(logged) + "; po kontroli " +
                   SumsText(checked))
            .EndLine();
    };
    for (const TBandScore& band : score.Bands) {
        both(band.Band, band.Logged, band.Checked);
    }
    both("razem", score.Logged, score.Checked);
    report.Words("Wynik z logu: " + std::to_string(score.LoggedScore)).EndLine();
    report.Words("Wynik po kontroli: " + std::to_string(score.CheckedScore)).EndLine();
    report.Words("Wynik zgłoszony: ");
    // The claimed score is quoted as the log's bytes, in the log's code page, and not read as a
    // number: whatever the entrant wrote there is shown, and only an empty value becomes "brak".
    if (score.Claimed.empty()) {
        report.Words("brak");
    } else {
        report.LogBytes(log, score.Claimed);
    }
    report.EndLine();
    report.Words("Koszt kontroli:");
    // The heading's line is still open here. Each loss first ends the line before it and leaves
    // its own open, and the EndLine after the loop closes whichever is last. So two losses give
    // three lines, and none gives the one line "Koszt kontroli: brak".
    bool any = false;
    for (std::size_t status = 0; status < CostedStatusCount; ++status) {
        // Losses and CostedStatusNames are read with the same index, so a change in the order of
        // one must be made in the other.
        const TStatusLoss& loss = score.Losses[status];
        if (loss.Qsos == 0) {
            continue;
        }
        report.EndLine().Words("  " + std::string(CostedStatusNames[status]) + ": " +
                               std::to_string(loss.Qsos) + " QSO, odjęto " +
                               std::to_string(loss.Points) + " pkt");
        any = true;
    }
    report.Words(any ? "" : " brak").EndLine();
}

// Which side's copy of a call carried another suffix: the partner's of this log's call, this
// log's of the partner's, or both.
void WriteSuffixes(TReportText& report, const TCheckInput& input, const TQso& own,
                   const TQso& other) {
    // Compares the call as the logging side wrote it with the call the logged station gives for
    // itself, each decoded by its own log. The two calls below swap the roles, so none, one or
    // both lines may come out. If this log's own call is "Q1AA/P" and the partner wrote "Q1AA",
    // the first gives "korespondent zapisał Q1AA, twój znak Q1AA/P".
    const auto write = [&](const TQso& logging, const TQso& logged, std::string_view wrote,
                           std::string_view call) {
        if (LoggedWithOtherSuffix(input, logging, logged)) {
            report.Words(wrote)
                .LogBytes(logging.Log, input.Call(logging.Partner))
                .Words(call)
                .LogBytes(logged.Log, input.Call(logged.Own))
                .EndLine();
        }
    };
    write(other, own, "  korespondent zapisał ", ", twój znak ");
    write(own, other, "  zapisano ", ", znak korespondenta ");
}

} // namespace

// The spans lie in the caller's tokens buffer and their texts in the line, or for an EDI log also
// in the header values held by log. The result is therefore good only while all three stay
// unchanged: two lines compared with each other need a buffer each.
std::optional<TLineExchanges> ExchangesOfLine(const TCheckLog& log, std::string_view line,
                                              std::vector<std::string_view>& tokens) {
    if (log.Edi) {
        // An EDI record does not hold the whole sent exchange, so the header's exchange and
        // locator are handed in to complete it.
        const std::optional<TEdiQso> record =
            ReadEdiRecord(line, {log.EdiExchange, log.EdiLocator}, tokens);
        if (!record) {
            return std::nullopt;
        }
        return TLineExchanges{record->Sent, record->Received};
    }
    const std::optional<TQsoFields> fields = ReadQsoLine(line, tokens);
    if (!fields) {
        return std::nullopt;
    }
    std::span<const std::string_view> received = fields->Received;
    // EndsInTransmitterId looks only at the shape, a last token of one digit, which a short serial
    // number has too. The log's own flag must therefore agree before the token is dropped: "599 14
    // 0" becomes "599 14" only in a log with TransmitterIds.
    if (log.TransmitterIds && EndsInTransmitterId(received)) {
        received = received.first(received.size() - 1);
    }
    return TLineExchanges{fields->Sent, received};
}

namespace {

// What differs in each side's copy of the other's exchange that the QSO's flags name.
void WriteExchanges(TReportText& report, const TCheckInput& input, TQuotedLines& lines,
                    std::uint32_t q, const TQsoVerdict& verdict) {
    const TQso& own = input.Qsos()[q];
    // Other is used as an index without a test: WriteQso returns earlier when it is NoId.
    const TQso& other = input.Qsos()[verdict.Other];
    std::vector<std::string_view> ownTokens;
    std::vector<std::string_view> otherTokens;
    // Each line is valid only until the next is read: this one is kept while the other is.
    const std::string ownLine(lines.Line(q));
    const auto ours = ExchangesOfLine(input.Logs()[own.Log], ownLine, ownTokens);
    // The partner's tokens are views into the line just read, so no further line may be read
    // before both differences are written.
    const auto theirs =
        ExchangesOfLine(input.Logs()[other.Log], lines.Line(verdict.Other), otherTokens);
    // A log changed since it was read.
    if (!ours || !theirs) {
        return;
    }
    // This log's copy (sent by it, or received) first, the partner's after it.
    const auto write = [&](std::uint8_t flag, bool ownSent, std::string_view ownWords,
                           std::string_view otherWords) {
        if ((verdict.Flags & flag) == 0) {
            return;
        }
        // ExchangeDifference takes the sender's copy first, whichever log that is, and the output
        // then puts this log's side first. If the partner sent "599 14" and this log has "599 15",
        // Sent is "14" and Received "15", written as "odebrano 15, korespondent nadał 14".
        const TExchangeDifference d = ownSent ? ExchangeDifference(ours->Sent, theirs->Received)
                                              : ExchangeDifference(theirs->Sent, ours->Received);
        report.Words(ownWords)
            .LogBytes(own.Log, ownSent ? d.Sent : d.Received)
            .Words(otherWords)
            .LogBytes(other.Log, ownSent ? d.Received : d.Sent)
            .EndLine();
    };
    write(qfReceivedDiffers, false, "  odebrano ", ", korespondent nadał ");
    write(qfSentDiffers, true, "  nadano ", ", korespondent zapisał ");
}

// The partner's QSO with this log's call on the band nearest in time, for a QSO not in the
// partner's log: its time, line and how far apart, and its mode where its group differs.
void WriteNearest(TReportText& report, const TCheckInput& input, const TCheckResult& result,
                  std::uint32_t q) {
    const std::uint32_t nearest = NearestOf(result, q);
    if (nearest == NoId) {
        return;
    }
    const TQso& own = input.Qsos()[q];
    const TQso& other = input.Qsos()[nearest];
    // The comparison below counts on TimeText giving a date of ten characters, one separator and
    // then the time. If that form changes, the 10 and 11 must change with it; substr(11) throws on
    // a text shorter than 11 characters.
    const std::string ownTime = TimeText(own.Minute);
    const std::string otherTime = TimeText(other.Minute);
    // The date only where it is another day's.
    const bool sameDay = ownTime.substr(0, 10) == otherTime.substr(0, 10);
    // The difference is taken in 64 bits, so that two times far apart cannot overflow, and without
    // its sign, unlike the one WriteQso gives for a matched partner.
    report.Words("  korespondent ma QSO z tobą o " + (sameDay ? otherTime.substr(11) : otherTime) +
                 " (linia " + std::to_string(other.Line) + "), " +
                 std::to_string(std::abs(std::int64_t{own.Minute} - other.Minute)) +
                 " min różnicy");
    const TModeGroup ownGroup = ModeGroupOf(input.Mode(own.Mode));
    // Modes of one group count as alike and are not mentioned. The group Other is the exception:
    // being in it together says nothing, so there the modes themselves are compared.
    if (ownGroup != ModeGroupOf(input.Mode(other.Mode)) ||
        (ownGroup == TModeGroup::Other && own.Mode != other.Mode)) {
        report.Words(", jako ").LogBytes(other.Log, input.Mode(other.Mode));
    }
    report.EndLine();
}

// Writes the QSO's own line with notes in brackets before the colon, then indented lines on the
// partner. The own line is quoted before the partner's is read, because a line from lines lasts
// only until the next read; WriteExchanges therefore reads both again.
void WriteQso(TReportText& report, const TCheckInput& input, const TCheckResult& result,
              TQuotedLines& lines, std::uint32_t q, const TSectionHead& section) {
    const TQsoVerdict& verdict = result.Qsos[q];
    report.Words("linia " + std::to_string(input.Qsos()[q].Line));
    // The mask keeps the note to the two exchange flags, as the QSO may carry others that belong
    // to other sections.
    if (section.Kind == TSection::Exchange) {
        report.Words(" (" + FlagsText(verdict.Flags & (qfReceivedDiffers | qfSentDiffers)) + ")");
    }
    // Why a line is unreadable, where more can be said than that it is no QSO line.
    if (section.Kind == TSection::Unreadable && verdict.Why == TUnreadable::Frequency) {
        report.Words(" (częstotliwość ")
            .LogBytes(input.Qsos()[q].Log, input.BandName(input.Qsos()[q].Band))
            .Words(" poza pasmami)");
    } else if (section.Kind == TSection::Unreadable && verdict.Why == TUnreadable::OwnCall) {
        report.Words(" (QSO z własnym znakiem)");
    }
    const auto repeat =
        static_cast<std::uint8_t>(verdict.Flags & (qfDupeByCorrectedTime | qfFreedByCorrectedTime));
    // Added in whatever section the QSO stands, for example under Dupe as well as ClockOffset. The
    // exchange section leaves it out, having its own note of flags.
    if (repeat != 0 && section.Kind != TSection::Exchange) {
        report.Words(" (" + FlagsText(repeat) + ")");
    }
    report.Words(": ").QuotedLine(input.Qsos()[q].Log, lines.Line(q)).EndLine();
    if (section.Kind == TSection::NotInLog) {
        WriteNearest(report, input, result, q);
    }
    // A section that shows partners may still hold a QSO without one; its entry then ends with its
    // own line.
    if (!section.ShowsPartner || verdict.Other == NoId) {
        return;
    }
    const TQso& other = input.Qsos()[verdict.Other];
    // This log's time less the partner's, so it is positive when this log is later: 12:05 against
    // 12:02 gives 3.
    const std::int32_t difference = input.Qsos()[q].Minute - other.Minute;
    report.Words("  korespondent ")
        .LogBytes(other.Log, LogCall(input, other.Log))
        .Words(", plik " + DecodedText(input.Logs()[other.Log].File) + ", linia " +
               std::to_string(other.Line) + ": ")
        .QuotedLine(other.Log, lines.Line(verdict.Other))
        .Words(" (różnica czasu " + SignedMinutes(difference) + " min)")
        .EndLine();
    if (section.Kind == TSection::Exchange) {
        WriteExchanges(report, input, lines, q, verdict);
    }
    if (section.Kind == TSection::OtherSuffix) {
        WriteSuffixes(report, input, input.Qsos()[q], other);
    }
}

} // namespace

// The names run parallel to the input's logs, index by index. An unchecked log keeps an empty stem
// to hold its place, and equal stems are left for SafeFileNames to tell apart.
std::vector<std::string> ReportFileNames(const TCheckInput& input, const TCheckResult& result,
                                         const TFileNameRules& rules) {
    std::vector<std::string> stems(input.Logs().size());
    const std::vector<bool> several = OneOfSeveral(input, result);
    for (std::size_t log = 0; log < input.Logs().size(); ++log) {
        if (!result.Logs[log].Checked) {
            continue;
        }
        std::string& stem = stems[log];
        stem = LogText(input, log, LogCall(input, log));
        UpperCaseAscii(stem);
        // Turns an empty call into "LOG" and ".X" into "LOG.X". Without it, a checked log with an
        // empty call would have the same empty stem as an unchecked one.
        if (stem.empty() || stem.front() == '.') {
            stem.insert(0, "LOG");
        }
        // A station's logs of several bands, each by its band as written.
        const std::string& band = input.Logs()[log].BandText;
        // Added after the upper-casing, so the band keeps its letters as written: "q1aa" with the
        // band "144 MHz" gives "Q1AA 144 MHz".
        if (several[log] && !band.empty()) {
            stem += ' ';
            stem += LogText(input, log, band);
        }
    }
    return SafeFileNames(stems, ".txt", rules);
}

void WriteEntrantReport(const TCheckInput& input, const TCheckResult& result, std::size_t log,
                        TQuotedLines& lines, const std::function<void(std::string_view)>& write,
                        const TReportScore* score) {
    const TCheckLog& checked = input.Logs()[log];
    TReportText report(input, write);
    report.Words("Kontrola QSO: ").LogBytes(log, LogCall(input, log)).EndLine();
    report.Words("Plik: " + DecodedText(checked.File)).EndLine();
    std::string others;
    // The search needs UncheckedCopies sorted by the first of each pair, the checked log; the
    // second, an unchecked log, is not compared, so the 0 in the key means nothing. With the pairs
    // (2,5), (2,7), (4,6), log 2 gets the files of logs 5 and 7.
    const auto copies =
        std::equal_range(result.UncheckedCopies.begin(), result.UncheckedCopies.end(),
                         std::pair(static_cast<std::uint32_t>(log), std::uint32_t{0}),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto copy = copies.first; copy != copies.second; ++copy) {
        others += (others.empty() ? "" : ", ") + DecodedText(input.Logs()[copy->second].File);
    }
    if (!others.empty()) {
        report.Words("Inne logi tego znaku, niesprawdzone: " + others).EndLine();
    }
    report.EndLine();
    WriteTotals(report, CountLog(input, result, log), CountExchanges(result, checked),
                result.Logs[log]);
    if (score != nullptr) {
        WriteScore(report, log, *score);
    }
    for (const TSectionHead& section : Sections) {
        // Each section goes through all the log's QSOs again and gathers its own first, because
        // the heading gives their number and a section with none has no heading. A QSO that fits
        // several sections is quoted in each.
        std::vector<std::uint32_t> qsos;
        for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
            if (InSection(section.Kind, result.Qsos[q])) {
                qsos.push_back(q);
            }
        }
        if (qsos.empty()) {
            continue;
        }
        report.EndLine().Words(std::string(section.Title) + " (" + std::to_string(qsos.size()) +
                               "):");
        report.EndLine();
        for (const std::uint32_t q : qsos) {
            WriteQso(report, input, result, lines, q, section);
        }
    }
    // Needed for the end of the report, and for the whole of one shorter than FlushedSize, which
    // has not been written before this.
    report.Flush();
}

std::string EntrantReport(const TCheckInput& input, const TCheckResult& result, std::size_t log,
                          TQuotedLines& lines, const TReportScore* score) {
    std::string text;
    // The function object made from the lambda lasts until this call returns, which is as long as
    // the report inside refers to it.
    WriteEntrantReport(
        input, result, log, lines, [&](std::string_view bytes) { text += bytes; }, score);
    return text;
}

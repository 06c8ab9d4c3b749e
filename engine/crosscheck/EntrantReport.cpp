// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntrantReport.h"

#include "CheckTexts.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <algorithm>
#include <iterator>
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
    case TSection::ClockOffset:
        return (verdict.Flags & qfClockOffset) != 0;
    case TSection::PartnerBustedCall:
        return (verdict.Flags & qfPartnerBustedCall) != 0;
    case TSection::OtherSuffix:
        return (verdict.Flags & qfOtherSuffix) != 0;
    }
    return false;
}

// A report made in UTF-8, and written in the file's code page a few lines at a time.
class TReportText {
public:
    TReportText(const TCheckInput& input, bool utf8,
                const std::function<void(std::string_view)>& write)
        : Input(input), Utf8(utf8), Write(write) {}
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
        std::size_t cut = QuotedLineLimit;
        if (Input.Logs()[log].CodePage == TCodePage::Utf8) {
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
                --cut;
            }
        }
        return LogBytes(log, line.substr(0, cut)).Words("…");
    }
    TReportText& EndLine() {
        Text += "\r\n";
        if (Text.size() >= FlushedSize) {
            Flush();
        }
        return *this;
    }
    // Writes what is left.
    void Flush() {
        if (!Text.empty()) {
            Write(Utf8 ? Text : Windows1250Text(Text));
            Text.clear();
        }
    }

private:
    // What is gathered before it is written.
    static constexpr std::size_t FlushedSize = std::size_t{64} * 1024;

    const TCheckInput& Input;
    bool Utf8;
    const std::function<void(std::string_view)>& Write;
    std::string Text;
};

void WriteTotals(TReportText& report, const TLogCounts& n, const TLogVerdict& verdict) {
    const std::pair<std::string_view, std::size_t> totals[] = {
        {"Brak w logu korespondenta", n.NotInLog},
        {"Błędny znak", n.BustedCall},
        {"Unikalne", n.Unique},
        {"Bez logu korespondenta", n.NoPartnerLog},
        {"Powtórzone", n.Dupes},
        {"Poza czasem zawodów", n.OutsidePeriod},
        {"Nieczytelne linie", n.Unreadable},
        {"Różna wymiana odebrana", n.ExchangeDiffers},
    };
    report
        .Words("QSO: " + std::to_string(n.Qsos) + ", potwierdzone " + std::to_string(n.Confirmed) +
               " (" + PercentText(n.Confirmed, n.Qsos) + "%).")
        .EndLine();
    for (const auto& [words, count] : totals) {
        report.Words(std::string(words) + ": " + std::to_string(count)).EndLine();
    }
    report.Words("Przesunięcie zegara: ");
    if (verdict.Offset == 0) {
        report.Words("brak");
    } else {
        report.Words(SignedMinutes(verdict.Offset) + " min" +
                     (verdict.WholeClock ? ", cały log poprawiony" : ", tylko QSO nim dopasowane"));
    }
    report.EndLine();
}

void WriteQso(TReportText& report, const TCheckInput& input, const TCheckResult& result,
              TQuotedLines& lines, std::uint32_t q, const TSectionHead& section) {
    const TQsoVerdict& verdict = result.Qsos[q];
    report.Words("linia " + std::to_string(input.Qsos()[q].Line));
    if (section.Kind == TSection::Exchange) {
        report.Words(" (" + FlagsText(verdict.Flags & (qfReceivedDiffers | qfSentDiffers)) + ")");
    }
    report.Words(": ").QuotedLine(input.Qsos()[q].Log, lines.Line(q)).EndLine();
    if (!section.ShowsPartner || verdict.Other == NoId) {
        return;
    }
    const TQso& other = input.Qsos()[verdict.Other];
    const std::int32_t difference = input.Qsos()[q].Minute - other.Minute;
    report.Words("  korespondent ")
        .LogBytes(other.Log, LogCall(input, other.Log))
        .Words(", plik " + DecodedText(input.Logs()[other.Log].File) + ", linia " +
               std::to_string(other.Line) + ": ")
        .QuotedLine(other.Log, lines.Line(verdict.Other))
        .Words(" (różnica czasu " + SignedMinutes(difference) + " min)")
        .EndLine();
}

// The text with '/' and every other character a file name cannot hold as '-'.
std::string FileNameText(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) {
            c = '-';
        }
    }
    return text;
}

// Whether the upper-cased name is one that Windows keeps for a device: CON, NUL, COM1, LPT1...
bool IsDeviceName(std::string_view name) {
    constexpr std::string_view Devices[] = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(std::begin(Devices), std::end(Devices), name) != std::end(Devices)) {
        return true;
    }
    return name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) &&
           name[3] >= '0' && name[3] <= '9';
}

} // namespace

std::vector<std::string> ReportFileNames(const TCheckInput& input, const TCheckResult& result) {
    std::vector<std::string> names(input.Logs().size());
    std::set<std::string> taken;
    const std::vector<bool> several = OneOfSeveral(input, result);
    for (std::size_t log = 0; log < input.Logs().size(); ++log) {
        if (!result.Logs[log].Checked) {
            continue;
        }
        std::string stem = FileNameText(LogText(input, log, LogCall(input, log)));
        UpperCaseAscii(stem);
        if (stem.empty() || stem.front() == '.') {
            stem.insert(0, "LOG");
        }
        // Windows opens a device for such a name, whatever follows it.
        if (IsDeviceName(stem)) {
            stem += '-';
        }
        // A station's logs of several bands, each by its band as written.
        const std::string& band = input.Logs()[log].BandText;
        if (several[log] && !band.empty()) {
            stem += ' ';
            stem += FileNameText(LogText(input, log, band));
        }
        std::string name = stem + ".txt";
        for (int n = 2; taken.contains(name); ++n) {
            name = stem + " (" + std::to_string(n) + ").txt";
        }
        taken.insert(name);
        names[log] = std::move(name);
    }
    return names;
}

void WriteEntrantReport(const TCheckInput& input, const TCheckResult& result, std::size_t log,
                        TQuotedLines& lines, bool utf8,
                        const std::function<void(std::string_view)>& write) {
    const TCheckLog& checked = input.Logs()[log];
    TReportText report(input, utf8, write);
    report.Words("Kontrola QSO: ").LogBytes(log, LogCall(input, log)).EndLine();
    report.Words("Plik: " + DecodedText(checked.File)).EndLine();
    std::string others;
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
    WriteTotals(report, CountLog(input, result, log), result.Logs[log]);
    for (const TSectionHead& section : Sections) {
        // Counted first, then written: a log's QSOs are never listed apart.
        const auto first = result.Qsos.begin() + checked.First;
        const auto count = std::count_if(first, first + checked.Count, [&](const TQsoVerdict& v) {
            return InSection(section.Kind, v);
        });
        if (count == 0) {
            continue;
        }
        report.EndLine().Words(std::string(section.Title) + " (" + std::to_string(count) + "):");
        report.EndLine();
        for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
            if (InSection(section.Kind, result.Qsos[q])) {
                WriteQso(report, input, result, lines, q, section);
            }
        }
    }
    report.Flush();
}

std::string EntrantReport(const TCheckInput& input, const TCheckResult& result, std::size_t log,
                          TQuotedLines& lines, bool utf8) {
    std::string text;
    WriteEntrantReport(input, result, log, lines, utf8,
                       [&](std::string_view bytes) { text += bytes; });
    return text;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckTexts.h"

#include "CrossCheck.h"

#include "TextEncoding.h"

#include <array>
#include <cstdio>
#include <unordered_map>

namespace {

// The civil date of a count of days since 1970-01-01.
struct TDate {
    std::int64_t Year;
    unsigned Month;
    unsigned Day;
};

// Counts from 1 March of year 0, so that a leap day falls at the end of its counted year. Day 0
// becomes 719468: era 4, day 135080 of it, year 369, day 306 of that year, month index 10, hence 1
// January of 369 + 1600 + 1 = 1970.
TDate CivilFromDays(std::int64_t days) {
    days += 719468;
    // Rounds down for negative counts too, where plain division would round towards zero: -1 gives
    // era -1 and day 146096 of it, so dayOfEra is never negative.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on an era's final day
    // alone: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month 0 is March. Five months from March have 153 days (31, 30, 31, 30, 31), and the same
    // formula turned round gives the day below.
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // January and February end a year counted from March, so they belong to the next calendar
    // year.
    return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

} // namespace

// The views are of string literals, so they stay valid for the whole run.
std::string_view StatusText(TQsoStatus status) {
    switch (status) {
    case TQsoStatus::Confirmed:
        return "potwierdzone";
    case TQsoStatus::NotInLog:
        return "brak w logu korespondenta";
    case TQsoStatus::BustedCall:
        return "błędny znak";
    case TQsoStatus::Unique:
        return "unikalny";
    case TQsoStatus::NoPartnerLog:
        return "bez logu korespondenta";
    case TQsoStatus::Dupe:
        return "powtórzone";
    case TQsoStatus::OutsidePeriod:
        return "poza czasem zawodów";
    case TQsoStatus::Unreadable:
        return "nieczytelna linia";
    case TQsoStatus::UncheckedLog:
        return "niesprawdzony log";
    case TQsoStatus::Open: // the check leaves no QSO open
        break;
    }
    return {};
}

std::string FlagsText(std::uint8_t flags) {
    // The words come out in the order of this table, whatever the values of the flags.
    constexpr std::pair<TQsoFlag, std::string_view> Words[] = {
        {qfOtherSuffix, "inny dodatek do znaku"},
        {qfClockOffset, "przesunięcie zegara"},
        {qfPartnerBustedCall, "korespondent przekręcił znak"},
        {qfReceivedDiffers, "różna wymiana odebrana"},
        {qfSentDiffers, "różna wymiana nadana"},
        {qfDupeByCorrectedTime, "powtórzone wg poprawionego czasu"},
        {qfFreedByCorrectedTime, "niepowtórzone wg poprawionego czasu"},
    };
    std::string text;
    for (const auto& [flag, word] : Words) {
        if ((flags & flag) != 0) {
            text += text.empty() ? "" : ", ";
            text += word;
        }
    }
    return text;
}

std::string TimeText(std::int32_t minute) {
    // Rounds down, so that a minute before 1970 falls in the day it belongs to: -1 gives day -1
    // and minute 1439 of it, "1969-12-31 23:59".
    const std::int64_t days = (minute >= 0 ? minute : minute - 1439) / 1440;
    const auto inDay = static_cast<int>(minute - days * 1440);
    const TDate date = CivilFromDays(days);
    // Room for any int the compiler cannot rule out, so that an optimised build warns of nothing.
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%04lld-%02u-%02u %02d:%02d",
                  static_cast<long long>(date.Year), date.Month, date.Day, inDay / 60, inDay % 60);
    return text.data();
}

std::string SignedMinutes(std::int32_t minutes) {
    // A negative number brings its own sign from to_string; zero is written "+0".
    std::string text = minutes < 0 ? "" : "+";
    text += std::to_string(minutes);
    return text;
}

// Gives the call's bytes as the log has them, so a caller that shows them passes them through
// LogText first.
std::string LogCall(const TCheckInput& input, std::size_t log) {
    const TCheckLog& checked = input.Logs()[log];
    // Without a station no QSO line has a call to offer, so the empty header value is the answer.
    if (!checked.CallSign.empty() || checked.Station == NoId) {
        return checked.CallSign;
    }
    for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
        if (input.Qsos()[q].Readable()) {
            return std::string(input.Call(input.Qsos()[q].Own));
        }
    }
    return {};
}

// Several logs of one station are checked together only when they share no band, as EDI logs of
// different bands do; the call sign alone then does not tell them apart.
std::vector<bool> OneOfSeveral(const TCheckInput& input, const TCheckResult& result) {
    const auto& logs = input.Logs();
    std::unordered_map<std::uint32_t, std::size_t> checked;
    for (std::size_t log = 0; log < logs.size(); ++log) {
        if (result.Logs[log].Checked && logs[log].Station != NoId) {
            ++checked[logs[log].Station];
        }
    }
    std::vector<bool> several(logs.size());
    for (std::size_t log = 0; log < logs.size(); ++log) {
        // The tests before the lookup keep it to stations counted above, so it adds no entry to
        // the map.
        several[log] =
            result.Logs[log].Checked && logs[log].Station != NoId && checked[logs[log].Station] > 1;
    }
    return several;
}

std::vector<TCheckRow> CheckRows(const TCheckInput& input, const TCheckResult& result) {
    std::vector<TCheckRow> rows;
    for (std::size_t log = 0; log < input.Logs().size(); ++log) {
        if (result.Logs[log].Checked) {
            // The call is decoded by the log's code page, but the file's name is not: that page
            // describes the log's contents.
            rows.push_back({LogText(input, log, LogCall(input, log)),
                            DecodedText(input.Logs()[log].File), CountLog(input, result, log),
                            result.Logs[log].Offset});
        }
    }
    return rows;
}

std::string LogText(const TCheckInput& input, std::size_t log, std::string_view bytes) {
    return DecodedText(bytes, input.Logs()[log].CodePage);
}

std::vector<std::string> CheckTableLines(const TCheckInput& input, const TCheckResult& result) {
    // Widths count characters, not bytes.
    std::vector<std::array<std::string, CheckColumns.size()>> cells(1);
    // The headings are the first row, so the widths below make room for them too.
    for (std::size_t c = 0; c < CheckColumns.size(); ++c) {
        cells[0][c] = CheckColumns[c].Heading;
    }
    for (const TCheckRow& row : CheckRows(input, result)) {
        const TLogCounts& n = row.Counts;
        // The cells follow the order of CheckColumns, whose headings and alignment are applied by
        // index: a column added or moved there must be changed here as well.
        cells.push_back({row.CallSign, row.File, std::to_string(n.Qsos),
                         std::to_string(n.Confirmed), PercentText(n.Confirmed, n.Qsos),
                         std::to_string(n.NotInLog), std::to_string(n.BustedCall),
                         std::to_string(n.Unique), std::to_string(n.NoPartnerLog),
                         std::to_string(n.Dupes), std::to_string(n.OutsidePeriod),
                         std::to_string(n.ExchangeDiffers),
                         row.Offset == 0 ? std::string() : SignedMinutes(row.Offset)});
    }
    std::array<std::size_t, CheckColumns.size()> widths{};
    for (const auto& line : cells) {
        for (std::size_t c = 0; c < CheckColumns.size(); ++c) {
            widths[c] = std::max(widths[c], CodePointCount(line[c]));
        }
    }
    std::vector<std::string> table;
    for (const auto& line : cells) {
        std::string text;
        for (std::size_t c = 0; c < CheckColumns.size(); ++c) {
            // Never a negative count, since each width is the longest cell of its column.
            const std::string pad(widths[c] - CodePointCount(line[c]), ' ');
            text += c == 0 ? "" : "  ";
            text += CheckColumns[c].Number ? pad + line[c] : line[c] + pad;
        }
        // An empty last cell leaves no spaces at the line's end.
        text.erase(text.find_last_not_of(' ') + 1);
        table.push_back(std::move(text));
    }
    return table;
}

std::string CheckTable(const TCheckInput& input, const TCheckResult& result) {
    std::string table;
    for (const std::string& line : CheckTableLines(input, result)) {
        table += line;
        table += "\r\n";
    }
    return table;
}

TCheckSummary SummaryOf(const TCheckInput& input, const TCheckResult& result) {
    TCheckSummary summary;
    const std::vector<bool> several = OneOfSeveral(input, result);
    for (std::size_t log = 0; log < input.Logs().size(); ++log) {
        const TLogCounts n = CountLog(input, result, log);
        // Stands before the test for a checked log, so that logs not checked are looked at too. A
        // log with no QSO line at all is not listed.
        if (n.Qsos > 0 && n.Qsos == n.Unreadable) {
            summary.UnreadLogs.push_back(input.Logs()[log].File);
        }
        if (!result.Logs[log].Checked) {
            continue;
        }
        ++summary.Logs;
        summary.Qsos += n.Qsos;
        summary.Confirmed += n.Confirmed;
        summary.NotInLog += n.NotInLog;
        summary.BustedCall += n.BustedCall;
        summary.Unique += n.Unique;
        if (result.Logs[log].Offset != 0) {
            std::string name = LogText(input, log, LogCall(input, log));
            const std::string& band = input.Logs()[log].BandText;
            // The band is added only where the call would name several checked logs; a Cabrillo
            // log has no band text.
            if (several[log] && !band.empty()) {
                name += " (";
                name += LogText(input, log, band);
                name += ')';
            }
            summary.Offsets.push_back({std::move(name), result.Logs[log].Offset});
        }
    }
    return summary;
}

// The offsets follow the sums on lines of their own, each begun by its line break, so the text
// ends without one.
std::string CheckParagraph(const TCheckSummary& summary) {
    std::string text =
        "Kontrola QSO: " + std::to_string(summary.Qsos) + " QSO w " + std::to_string(summary.Logs) +
        (summary.Logs == 1 ? " logu" : " logach") + ", potwierdzone " +
        std::to_string(summary.Confirmed) + " (" + PercentText(summary.Confirmed, summary.Qsos) +
        "%), brak w logu " + std::to_string(summary.NotInLog) + ", błędny znak " +
        std::to_string(summary.BustedCall) + ", unikalne " + std::to_string(summary.Unique) + ".";
    for (const TCheckSummary::TOffset& offset : summary.Offsets) {
        text += "\nPrzesunięcie zegara: " + offset.CallSign + " " + SignedMinutes(offset.Minutes) +
                " min.";
    }
    return text;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the QSO check gives a workbook: a row for each checked log, a row for each QSO line.

// A log's counts, as the check's table and the completion message give them.
struct TLogCounts {
    std::size_t Qsos = 0; // QSO lines, unreadable ones too
    std::size_t Confirmed = 0;
    std::size_t NotInLog = 0;
    std::size_t BustedCall = 0;
    std::size_t Unique = 0;
    std::size_t NoPartnerLog = 0;
    std::size_t Dupes = 0;
    std::size_t OutsidePeriod = 0;
    std::size_t Unreadable = 0;
    std::size_t ExchangeDiffers = 0; // this log's copy of the exchange differed

    bool operator==(const TLogCounts&) const = default;
};

// A share of a whole in tenths of a per cent, rounded half up: 917 for 91.7 %; 0 of nothing.
std::uint64_t PercentTenths(std::size_t part, std::size_t whole);

// The share as text, with one decimal and a comma: "91,7"; "0,0" of nothing.
std::string PercentText(std::size_t part, std::size_t whole);

// The headings of the check's table, and whether each column holds numbers.
struct TCheckColumn {
    std::string_view Heading;
    bool Number;
};
inline constexpr std::array<TCheckColumn, 13> CheckColumns = {{
    {"Znak", false},
    {"Plik", false},
    {"QSO", true},
    {"Potwierdzone", true},
    {"Procent", true},
    {"Brak w logu", true},
    {"Błędny znak", true},
    {"Unikalne", true},
    {"Bez logu", true},
    {"Powtórzone", true},
    {"Poza czasem", true},
    {"Różna wymiana", true},
    {"Przesunięcie", true},
}};

// One checked log's row of the table, its texts in UTF-8.
struct TCheckRow {
    std::string CallSign;
    std::string File;
    TLogCounts Counts;
    std::int32_t Offset = 0; // 0 when none was found
};

// The headings of the workbook's sheet with a row for every QSO line.
inline constexpr std::array<std::string_view, 12> QsoSheetHeadings = {"Plik",
                                                                      "Linia",
                                                                      "Znak",
                                                                      "Korespondent",
                                                                      "Pasmo",
                                                                      "Emisja",
                                                                      "Czas",
                                                                      "Status",
                                                                      "Uwagi",
                                                                      "Plik korespondenta",
                                                                      "Linia korespondenta",
                                                                      "Różnica czasu"};
// The two columns after those where the run scores.
inline constexpr std::array<std::string_view, 2> QsoScoreHeadings = {"Punkty", "Mnożnik"};

// One QSO line as that sheet shows it, every text in UTF-8. A line that cannot be read has only
// its file, line, call (its log's), status and remarks.
struct TQsoRow {
    std::string File;
    std::uint32_t Line = 0; // counted from 1
    std::string Call;       // as the line gives it, upper-cased
    std::string Partner;
    std::string Band;
    std::string Mode;
    std::string Time; // "YYYY-MM-DD HH:MM" as logged
    std::string Status;
    std::string Remarks;
    std::string PartnerFile; // where the partner's QSO is: matched, or the busted call's
    std::optional<std::uint32_t> PartnerLine;
    std::optional<std::int32_t> TimeDifference; // minutes, this line's time minus the partner's
    // Where the run scores: the points it adds as checked (none for a line not scored), and the
    // multipliers it brought, their values joined with ", ".
    std::optional<std::int32_t> Points;
    std::string Multis;
};

// The check's rows for the workbook's sheets: the checked logs' rows, and each QSO line's row as
// it is asked for, so that the rows of two million lines are never made at once.
struct TCheckSheets {
    std::vector<TCheckRow> Logs;
    std::size_t Qsos = 0;
    std::function<TQsoRow(std::size_t)> Qso;
    bool Scored = false; // the QSO sheet has the scores' columns too
};

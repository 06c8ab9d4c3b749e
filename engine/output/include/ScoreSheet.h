// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the scores give a workbook: a row for each scored log, in the results file's order.

inline constexpr std::array<std::string_view, 11> ScoreSheetHeadings = {
    "Miejsce", "Znak",         "Kategoria",       "QSO",      "Punkty", "Mnożniki",
    "Wynik",   "Wynik z logu", "Wynik zgłoszony", "Redukcja", "Plik"};

// One log's row, its texts as the results file has them.
struct TScoreRow {
    std::size_t Place = 0; // in its category, equal scores sharing it
    std::string Call;
    std::string Category; // as the log gives it
    int Qsos = 0;
    int Points = 0;
    int Multis = 0;
    std::int64_t Score = 0;  // as checked, as logged without the check
    std::int64_t Logged = 0; // as logged
    std::string Claimed;     // as the log gives it
    // The share of the score as logged that the check took off, in tenths of a per cent; none
    // without the check or a score as logged.
    std::optional<std::int64_t> ReductionTenths;
    std::string File;
};

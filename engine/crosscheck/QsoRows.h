// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CrossCheck.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
};

TQsoRow QsoRow(const TCheckInput& input, const TCheckResult& result, std::uint32_t qso);

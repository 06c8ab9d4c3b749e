// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckSummary.h"
#include "Remark.h"
#include "ReportMailing.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What a finished run tells its front end: what the completion message and the report need.
struct TRunResult {
    // The list file as the message names it: its name when it went to the source folder, the
    // path as given otherwise.
    std::string ListName{};
    // Where the list went, for opening it; empty when it went to standard output.
    std::filesystem::path ListPath{};
    // The workbook's name as the message names it; empty when none was written.
    std::string WorkbookName{};
    // The check's table and its folder of reports as the message names them; empty without the
    // check.
    std::string CheckTableName{};
    std::string CheckReportsName{};
    // The rules the logs were scored by, "SP DX Contest (sp-dx.yaml)", and the results' file as
    // the message names it; empty without rules.
    std::string RulesName{};
    std::string ResultsName{};
    // The results page as the message names it; empty without rules.
    std::string ResultsPageName{};
    std::size_t Logs = 0;
    std::vector<TRemark> Remarks{};
    // Logs with Cabrillo 3 tags read while the Cabrillo 3 option was off.
    std::size_t UnreadCabrillo3Logs = 0;
    // What the QSO check found, when the run made one.
    std::optional<TCheckSummary> Check{};
    // The reports the check wrote, for sending them by e-mail; none without the check.
    std::optional<TMailing> Mailing{};

    bool operator==(const TRunResult&) const = default;
};

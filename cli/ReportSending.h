// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CommandLineOptions.h"
#include "ReportMailing.h"
#include "RunResult.h"

#include <optional>
#include <string>

// How the choices send the reports, the password read already, or why they cannot: told in Polish
// for the usage error. Neither without --send-reports.
struct TSendingOrMistake {
    std::optional<TSendOptions> Options{};
    std::string Mistake{};
};

// The sending the choices ask for. The password comes from ZESTAWNIK_SMTP_PASSWORD, else from the
// terminal, asked before the run so that a long run does not wait for it at its end.
TSendingOrMistake SendingOf(const TCommandLineChoices& choices);

// Sends the run's reports and writes what sending did on the stream; the program's status: 3 when
// any report was not sent for a failure or a stop, 0 otherwise.
int SendRunReports(std::FILE* stream, const TRunResult& result, const TSendOptions& options);

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Notice.h"
#include "RunResult.h"

#include <filesystem>

// The box a finished run shows: its message, its remarks as the details, the list and the folder
// to open, and the reports to send when any entrant gave an e-mail address.
TNotice CompletionNotice(const TRunResult& result, const std::filesystem::path& folder,
                         bool workbookAvailable);

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CommandLineOptions.h"
#include "RunRequest.h"

#include <optional>
#include <string>

// The run the choices ask for, or why they make none: choices each fine alone that do not go
// together, told in Polish for the usage error.
struct TRequestOrMistake {
    std::optional<TRunRequest> Request{};
    std::string Mistake{};
};

TRequestOrMistake BuildRequest(const TCommandLineChoices& choices);

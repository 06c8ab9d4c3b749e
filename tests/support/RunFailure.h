// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RunList.h"

#include <string>

// Runs the request and returns the Polish message of the TFileError the run throws, as a front
// end shows it, or "" when it ends without one.
std::string RunFailure(const TRunRequest& request, TRunProgress& progress);
// The same, with no progress to tell.
std::string RunFailure(const TRunRequest& request);

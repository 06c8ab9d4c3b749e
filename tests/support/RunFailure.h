// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RunList.h"

#include <string>

// Runs the host and returns the message of the TFileError the run throws, or "" when it ends
// without one.
std::string RunFailure(TRunHost& host, const TListTarget& target = {});

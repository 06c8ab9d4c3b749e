// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RunList.h"

#include <filesystem>

// A run's request as the tests and the fuzz run make it: the folder and the options set by the
// test, a fixed date, and the default list file. ZESTAWNIK_TEST_JOBS, when set, is how many logs
// it reads at once.
TRunRequest TestRequest(std::filesystem::path folder, TListOptions options = {});

// The list file a run of the request writes by default.
std::filesystem::path DefaultListFile(const TRunRequest& request);

// Runs the request with no progress to tell.
TRunResult RunWithoutProgress(const TRunRequest& request);

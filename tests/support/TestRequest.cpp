// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestRequest.h"

#include "ListFileName.h"
#include "Utf8Path.h"

#include <cstdlib>
#include <string>
#include <utility>

TRunRequest TestRequest(std::filesystem::path folder, TListOptions options) {
    TRunRequest request{.Folder = std::move(folder), .Options = options, .DateText = "20.12.2026"};
    // CTest runs the run's tests again with one reading thread and with more than any test has
    // logs.
    if (const char* jobs = std::getenv("ZESTAWNIK_TEST_JOBS")) {
        request.ReadingJobs = std::stoul(jobs);
    }
    return request;
}

std::filesystem::path DefaultListFile(const TRunRequest& request) {
    return request.Folder / PathFromUtf8(ListFileName(request.DateText));
}

TRunResult RunWithoutProgress(const TRunRequest& request) {
    TRunProgress none;
    return RunList(request, none);
}

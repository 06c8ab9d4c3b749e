// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckOptions.h"
#include "ListOptions.h"
#include "ListTarget.h"
#include "ReadingJobs.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>

// The check's options a front end was given: each one not given is taken from the rules file's
// checking section, else it is TCheckOptions' own.
struct TCheckRequest {
    std::optional<int> RepeatMinutes = {};
    std::optional<int> WindowMinutes = {};
    bool AnyMode = false;
    std::optional<TCheckOptions::TPeriod> Period = {};
};

// What a front end asks a run to do.
struct TRunRequest {
    // The folder whose logs are read and into which the list is written by default.
    std::filesystem::path Folder = {};
    TListOptions Options = {};
    TListTarget Target = {};
    // How many logs are read at once: 1 reads them one by one on the run's own thread.
    std::size_t ReadingJobs = DefaultReadingJobs();
    // Today's date in the user's short date format, for the default file names.
    std::string DateText = {};
    // When set, the run checks every QSO against the other station's log too, so, and writes the
    // check's table and reports beside the list, named after it (in the source folder under the
    // default names when the list goes to standard output, a device or a pipe).
    std::optional<TCheckRequest> Check = {};
    // The rules file every log is scored by (as logged, and with the check as checked), and the
    // results written beside the list; empty: the folder's rules file, where it has one.
    std::filesystem::path RulesFile = {};
    // The country file scoring places calls by; empty: Debian's.
    std::filesystem::path CountryFile = {};
    // Once a stop is asked for (a window's "Koniec" during the run), the run stops where it would
    // check for an interrupt, as long as no file has been put in its place: it throws TRunStopped,
    // every earlier file as it was. Once the first file is being put in place, it goes on to the
    // end.
    std::stop_token Stop = {};
};

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RunResult.h"

#include <cstddef>
#include <string>
#include <string_view>

// What differs between the front ends in the completion message.
struct TCompletionWording {
    // Whether the message counts the remarks ("Uwagi: K."): for a front end that shows the
    // report apart from the message.
    bool RemarkCount = false;
    // How the user turns the Cabrillo 3 option on, the start of the hint's sentence.
    std::string Cabrillo3Action{};
};

// The count with the word in the Polish form for it: one for 1, few for 2 to 4 (but 12 to 14, and
// so on for 22 to 24...), many for the rest.
std::string CountedWord(std::size_t count, std::string_view one, std::string_view few,
                        std::string_view many);

// The count with the Polish plural of "log": "1 log", "2 logi", "5 logów".
std::string LogCount(std::size_t count);

// The message a finished run shows: where the list (and the workbook) went, how many logs were
// read, and the lines that apply to this run. No line end at its end.
std::string CompletionMessage(const TRunResult& result, const TCompletionWording& wording);

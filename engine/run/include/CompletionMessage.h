// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CountedWords.h"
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

// The message a finished run shows: where the list (and the workbook) went, how many logs were
// read, and the lines that apply to this run. No line end at its end.
std::string CompletionMessage(const TRunResult& result, const TCompletionWording& wording);

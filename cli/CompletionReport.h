// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RunResult.h"

#include <cstdio>

// Prints the end of a run that wrote its list on the stream (standard error): the completion
// message, then the report under "Uwagi (N):" when there is one, control bytes of names and call
// signs shown as escapes.
void PrintCompletion(std::FILE* stream, const TRunResult& run);

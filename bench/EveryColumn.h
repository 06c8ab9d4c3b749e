// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListOptions.h"

// The options the benchmarks run with: every column on, so that every value is laid out.
inline TListOptions EveryColumn() {
    TListOptions options;
    options.QsoCount = true;
    options.Points = true;
    options.Email = true;
    options.Operators = true;
    options.Name = true;
    options.Address = true;
    return options;
}

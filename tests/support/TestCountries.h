// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

// A country file of invented calls placed as the scoring tests need them: Q5 in Poland, Q7 in
// Germany, Q1 in North America.
inline constexpr std::string_view TestCountryFile =
    "Poland:                   15:  28:  EU:   52.28:   -18.67:    -1.0:  SP:\n"
    "    Q5;\n"
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    Q7;\n"
    "Q Land:                   05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    Q1;\n";

// SPDX-License-Identifier: GPL-3.0-or-later

#include "RulesBands.h"
#include "ScoreText.h"

#include <utility>

// Brings band and mode names from logs and rules to one spelling, so that they can be compared as
// plain text. Each function trims and lower-cases its input, looks it up in a small table and
// returns it unchanged if it isn't there.
std::string RulesBandName(std::string_view band) {
    // The bands above 10 m by their Cabrillo codes, which the check also names the microwaves by.
    constexpr std::pair<std::string_view, std::string_view> Codes[] = {
        {"50", "6m"},     {"70", "4m"},    {"144", "2m"},   {"432", "70cm"}, {"1.2g", "23cm"},
        {"2.3g", "13cm"}, {"3.4g", "9cm"}, {"5.7g", "6cm"}, {"10g", "3cm"},
    };
    std::string name = LowerAscii(TrimBlanks(band));
    for (const auto& [code, rulesName] : Codes) {
        if (name == code) {
            return std::string(rulesName);
        }
    }
    return name;
}

std::string RulesModeName(std::string_view mode) {
    constexpr std::pair<std::string_view, std::string_view> Modes[] = {
        {"ph", "ssb"},     {"usb", "ssb"},     {"lsb", "ssb"},     {"ry", "rtty"},
        {"dg", "digital"}, {"ft8", "digital"}, {"ft4", "digital"}, {"psk", "digital"},
    };
    // Lower-cased before the lookup, as the table's codes are: "FT8" becomes "ft8", then
    // "digital", while "CW" comes back as "cw".
    std::string name = LowerAscii(TrimBlanks(mode));
    for (const auto& [code, rulesName] : Modes) {
        if (name == code) {
            return std::string(rulesName);
        }
    }
    return name;
}

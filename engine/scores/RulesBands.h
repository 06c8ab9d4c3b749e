// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// A band as the rules name it, lower case: "80m", "2m", "70cm", "13cm". Takes a rules file's name
// of it, the check's ("2.3G"), or its Cabrillo code ("144", "432", "1.2G"); any other band as
// written, lower-cased.
std::string RulesBandName(std::string_view band);

// A mode as the rules name it: "cw", "ssb", "fm", "rtty", "digital". Takes a Cabrillo mode
// ("PH", "RY", "DG") or an EDI log's ("SSB", "FM"); any other as written, lower-cased.
std::string RulesModeName(std::string_view mode);

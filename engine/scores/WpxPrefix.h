// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// The call's prefix as the WPX rules define it, upper-cased: the letters and digits that begin
// the call, up to and including its call area's digits ("HG19" of "HG19ABC"); a designator signed
// with it instead ("KH9" of "Q1AA/KH9"), a call area signed after it replacing the digits ("Q3"
// of "Q1AA/3"), "/P" and the like left out; a 0 after the first two letters when the prefix has
// no digit ("DL0" of "DL/Q1AA", "XE0" of "XEFTJW"). Empty for an empty call.
std::string WpxPrefix(std::string_view call);

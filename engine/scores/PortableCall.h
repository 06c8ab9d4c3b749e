// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

// An upper-cased call cut at its '/'s into what the field's portable rules tell apart.
struct TPortableCall {
    // The station's own call: the longest part holding a digit (the later of equally long ones,
    // as a designator signed in front is the usual form), else the longest part. "Q1AA".
    std::string_view Home;
    // A prefix signed before or after the home call, "DL" of "DL/Q1AA" and of "Q1AA/DL"; empty
    // when there is none.
    std::string_view Designator;
    // A call area signed after it, '3' of "Q1AA/3"; 0 when there is none.
    char AreaDigit = 0;
};

// The call's parts; "/P", "/M", "/MM", "/AM", "/A", "/E", "/J" and "/QRP" say how the station
// works, not where, and are left out.
TPortableCall SplitPortableCall(std::string_view call);

// The prefix of one part without '/': its characters up to and including the digits that follow
// its first letters ("HG19" of "HG19ABC", "3DA0" of "3DA0XX"), or its first two characters when
// no digit follows them ("XE" of "XEFTJW").
std::string_view PrefixPart(std::string_view part);

// The prefix part without its closing digits: "HG" of "HG19", "3DA" of "3DA0".
std::string_view PrefixLetters(std::string_view prefix);

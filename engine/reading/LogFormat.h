// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

// The rules a log is read by.
enum class TLogFormat { Undecided, Cabrillo, Edi };

// Decides a log's rules as its lines come: the EDI rules when its name is an EDI log's or its
// first line that is not blank is "[REG1TEST;1]", else the Cabrillo rules. Everything that reads
// a log's lines decides so, and so alike.
class TLogFormatChoice {
public:
    explicit TLogFormatChoice(bool ediName)
        : Format(ediName ? TLogFormat::Edi : TLogFormat::Undecided) {}

    // Takes the log's next line and tells the rules that read it: Undecided for the blank lines
    // before the first that is not, which mean nothing to either rules.
    TLogFormat Take(std::string_view line);
    // The rules decided so far.
    TLogFormat Current() const { return Format; }

private:
    TLogFormat Format;
};

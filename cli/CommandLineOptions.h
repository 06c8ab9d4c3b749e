// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CountryFile.h"
#include "ListOptions.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

inline constexpr const char* Program = "zestawnik-cli";

// What the options and KATALOG were given, as the parser leaves them: the values that need it
// taken as text and checked by the options themselves.
struct TCommandLineChoices {
    TListOptions Options{};
    bool NoCategory = false;
    bool WholeCategory = false;
    bool AddressColumns = false;
    std::string Folder{};
    std::string Output{};
    // Taken as text: CLI11 would read a leading 0 as octal and refuse "08".
    std::string Jobs{};
    bool Workbook = false;
    bool Check = false;
    // Empty when not given: the rules file's checking section, else the check's own, decide.
    std::string Repeat{};
    std::string Window{};
    bool AnyMode = false;
    std::vector<std::string> Period{};
    std::string Rules{};
    std::string RulesExamples{};
    std::string CountryFile{};
    // Sending every entrant its report after the check.
    bool SendReports = false;
    std::string Smtp{};
    std::string SmtpUser{};
    std::string SmtpCa{};
    std::string Sender{};
    bool Resend = false;
    bool DryRun = false;
    std::string Rate = "30"; // taken as text, as -j
};

// The program's options, KATALOG and their Polish help, each filling its choice, and every value
// checked as it is read.
void AddOptions(CLI::App& app, TCommandLineChoices& choices);

// N of -j as its option checked it: a whole number of logs to read at once, in decimal ("08" is
// 8); 0 when the text is none.
std::size_t JobsValue(const std::string& jobs);
// N of --rate as its option checked it: messages a minute, in decimal; 0 is no limit.
int RateValue(const std::string& rate);
// A count of minutes in decimal, up to six digits ("03" is 3); none when the text is none.
std::optional<int> MinutesValue(const std::string& minutes);

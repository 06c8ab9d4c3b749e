// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// A log of the lines, each ended by CR LF.
std::string LogOfLines(std::initializer_list<std::string_view> lines);

// Logs of each kind a contest gets, each with its header in its own code page: Polish in
// Windows-1250, Bulgarian in Windows-1251, Russian in KOI8-R, French in Windows-1252.
extern const std::string PolishLog;
extern const std::string BulgarianLog;
extern const std::string RussianLog;
extern const std::string FrenchLog;

// The ASCII text in UTF-16, little endian, after its byte-order mark: a log as some loggers save
// it.
std::string Utf16LittleEndian(std::string_view ascii);

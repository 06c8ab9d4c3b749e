// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CountryTable.h"

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// The largest country file read: the field's is a third of a MiB.
inline constexpr std::size_t CountryFileLimit = std::size_t{16} * 1024 * 1024;

// A country file that cannot be read as one, the message naming the file, the line and what is
// wrong, in Polish: "Zła strefa CQ '4x' w pliku krajów /tmp/cty.dat, wiersz 12."
class TCountryFileError : public std::runtime_error {
public:
    TCountryFileError(const std::string& message, std::filesystem::path path, std::size_t line);

    const std::filesystem::path& Path() const { return FailedPath; }
    // 1 for the first line; 0 when the fault is the whole file's.
    std::size_t Line() const { return FailedLine; }

private:
    std::filesystem::path FailedPath;
    std::size_t FailedLine;
};

// The table of a country file's bytes, in the file's form: for each entity a line of name, CQ
// zone, ITU zone, continent, latitude, longitude (west positive), UTC offset (behind it) and
// primary prefix ('*' in front for the WAE list alone), each ended by ':', then its prefixes and
// "=CALL" exact calls, separated by ',' over as many lines as it takes and ended by ';', each
// perhaps followed by "(cq)", "[itu]", "<lat/long>", "{continent}" and "~offset~" overrides. The
// path names the file in the messages of its faults (TCountryFileError).
TCountryTable ParseCountryTable(std::string_view bytes, const std::filesystem::path& path);

// The table of the country file at the path. A file that cannot be read throws TFileError, one
// larger than CountryFileLimit or not in the file's form TCountryFileError.
TCountryTable ReadCountryTable(const std::filesystem::path& path);

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a call is, by the country file. Its texts are the table's: valid while the table lives.
struct TCallCountry {
    // The entity's primary prefix in lower case: "sp", "dl", "k", "it9" (Sicily).
    std::string_view Country;
    // The primary prefix, in lower case, of the DXCC entity the call is in: the country's, but
    // "i" for Sicily, an entity of the WAE list alone; empty when the table holds none for it.
    std::string_view DxccEntity;
    std::string_view Name;      // "Poland", as the file writes it
    std::string_view Continent; // "eu", lower case
    int CqZone = 0;
    int ItuZone = 0;
    double Latitude = 0;  // degrees, north positive
    double Longitude = 0; // degrees, east positive (the file's are west positive)
    double UtcOffset = 0; // hours ahead of UTC (the file's are behind it)
    bool WaeOnly = false; // an entity of the WAE list alone ('*' in the file)
};

// An entity of the country file, its signs turned as TCallCountry has them.
struct TCountryEntity {
    std::string Name;
    std::string Country; // lower case, without the '*'
    std::array<char, 2> Continent{};
    int CqZone = 0;
    int ItuZone = 0;
    double Latitude = 0;
    double Longitude = 0;
    double UtcOffset = 0;
    bool WaeOnly = false;
};

// A prefix or an exact call of an entity (its place in the list of entities), with what it
// overrides: a zone of 0, a continent of zeros or a false flag override nothing.
struct TCountryAlias {
    std::string Text;
    std::uint32_t Entity = 0;
    std::uint8_t CqZone = 0;
    std::uint8_t ItuZone = 0;
    std::array<char, 2> Continent{};
    bool HasPlace = false;
    bool HasUtcOffset = false;
    double Latitude = 0;
    double Longitude = 0;
    double UtcOffset = 0;
};

// The country file of the field (cty.dat) as a value: its entities, the prefixes of each and the
// calls it places one by one.
class TCountryTable {
public:
    // Aliases in the file's order; each names an entity of the list.
    TCountryTable(std::vector<TCountryEntity> entities, std::vector<TCountryAlias> exactCalls,
                  std::vector<TCountryAlias> prefixes);

    // The country of the call: an exact call of the file first (the whole call, then its home
    // call), else by the portable rules the longest prefix of the designator ("DL/Q1AA",
    // "Q1AA/DL"), of the call's prefix with the area signed after it ("Q1AA/3" as "Q3"), or of
    // the home call ("/P", "/M", "/MM", "/AM", "/QRP" left out). Letter case does not matter.
    // Where two entities list the same call or prefix, the first in the file wins. Nothing when
    // the table cannot place the call.
    std::optional<TCallCountry> CountryOf(std::string_view call) const;

    std::size_t EntityCount() const { return Entities.size(); }

private:
    const TCountryAlias* FindExact(std::string_view call, bool dxccOnly) const;
    const TCountryAlias* FindLongestPrefix(std::string_view text, bool dxccOnly) const;
    const TCountryAlias* Locate(std::string_view upperCall, bool dxccOnly) const;

    std::vector<TCountryEntity> Entities;
    // Each sorted by text, those of one text in the file's order.
    std::vector<TCountryAlias> ExactCalls;
    std::vector<TCountryAlias> Prefixes;
    std::size_t LongestPrefix = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountryTable.h"

#include "PortableCall.h"

#include <algorithm>

namespace {

// Turns ASCII letters alone, whatever the locale; digits, '/' and bytes above 127 pass unchanged.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool TextBefore(const TCountryAlias& a, const TCountryAlias& b) {
    return a.Text < b.Text;
}

// The aliases of exactly that text, in the file's order.
auto AliasesOf(const std::vector<TCountryAlias>& aliases, std::string_view text) {
    // The search compares alias with text and text with alias, so both orders are needed; no alias
    // has to be built to hold the text.
    struct TByText {
        bool operator()(const TCountryAlias& a, std::string_view b) const { return a.Text < b; }
        bool operator()(std::string_view a, const TCountryAlias& b) const { return a < b.Text; }
    };
    return std::equal_range(aliases.begin(), aliases.end(), text, TByText{});
}

} // namespace

TCountryTable::TCountryTable(std::vector<TCountryEntity> entities,
                             std::vector<TCountryAlias> exactCalls,
                             std::vector<TCountryAlias> prefixes)
    : Entities(std::move(entities)), ExactCalls(std::move(exactCalls)),
      Prefixes(std::move(prefixes)) {
    // The searches by halves in AliasesOf need this order, and the sort must be stable: aliases of
    // one text stay in the file's order, so that the first entity listing it wins.
    std::stable_sort(ExactCalls.begin(), ExactCalls.end(), TextBefore);
    std::stable_sort(Prefixes.begin(), Prefixes.end(), TextBefore);
    for (const TCountryAlias& prefix : Prefixes) {
        // Bounds the search in FindLongestPrefix: no longer beginning of a call can match.
        LongestPrefix = std::max(LongestPrefix, prefix.Text.size());
    }
}

// With dxccOnly set, aliases of WAE-only entities are passed over, even if first. The pointer
// returned is into the table's own list.
const TCountryAlias* TCountryTable::FindExact(std::string_view call, bool dxccOnly) const {
    const auto [first, last] = AliasesOf(ExactCalls, call);
    const auto found = std::find_if(first, last, [&](const TCountryAlias& alias) {
        return !dxccOnly || !Entities[alias.Entity].WaeOnly;
    });
    return found == last ? nullptr : &*found;
}

const TCountryAlias* TCountryTable::FindLongestPrefix(std::string_view text, bool dxccOnly) const {
    // Drops one character from the end at a time: with a longest prefix of 4, "SP1AA" is tried as
    // "SP1A", "SP1", "SP" and "S". A length of 0 is not tried, so an empty text finds nothing.
    for (std::size_t length = std::min(text.size(), LongestPrefix); length > 0; --length) {
        const auto [first, last] = AliasesOf(Prefixes, text.substr(0, length));
        const auto found = std::find_if(first, last, [&](const TCountryAlias& alias) {
            return !dxccOnly || !Entities[alias.Entity].WaeOnly;
        });
        // Where dxccOnly rules out each alias of this length, a shorter one may still do: past
        // "IT9" the search can reach "I".
        if (found != last) {
            return &*found;
        }
    }
    return nullptr;
}

const TCountryAlias* TCountryTable::Locate(std::string_view upperCall, bool dxccOnly) const {
    if (const TCountryAlias* exact = FindExact(upperCall, dxccOnly)) {
        return exact;
    }
    const TPortableCall parts = SplitPortableCall(upperCall);
    if (!parts.Designator.empty()) {
        // The designator decides alone: when no prefix fits it, the call stays unplaced rather
        // than falling back on its home call.
        return FindLongestPrefix(parts.Designator, dxccOnly);
    }
    if (parts.AreaDigit != 0) {
        // For "Q1AA/3" the letters "Q" and the digit '3' make "Q3", which replaces the home call's
        // own area.
        std::string area(PrefixLetters(PrefixPart(parts.Home)));
        area += parts.AreaDigit;
        return FindLongestPrefix(area, dxccOnly);
    }
    // Equal sizes mean nothing was left out, and the whole call has already been looked up above.
    if (parts.Home.size() != upperCall.size()) {
        if (const TCountryAlias* exact = FindExact(parts.Home, dxccOnly)) {
            return exact;
        }
    }
    return FindLongestPrefix(parts.Home, dxccOnly);
}

std::optional<TCallCountry> TCountryTable::CountryOf(std::string_view call) const {
    std::string upper(call);
    std::transform(upper.begin(), upper.end(), upper.begin(), Upper);
    const TCountryAlias* alias = Locate(upper, false);
    if (alias == nullptr) {
        return std::nullopt;
    }
    const TCountryEntity& entity = Entities[alias->Entity];
    // An alias's zone of 0 leaves the entity's in force. Place and offset need flags instead,
    // since 0 is a real latitude, longitude and UTC offset.
    TCallCountry country{.Country = entity.Country,
                         .DxccEntity = entity.Country,
                         .Name = entity.Name,
                         .Continent = {entity.Continent.data(), entity.Continent.size()},
                         .CqZone = alias->CqZone != 0 ? alias->CqZone : entity.CqZone,
                         .ItuZone = alias->ItuZone != 0 ? alias->ItuZone : entity.ItuZone,
                         .Latitude = alias->HasPlace ? alias->Latitude : entity.Latitude,
                         .Longitude = alias->HasPlace ? alias->Longitude : entity.Longitude,
                         .UtcOffset = alias->HasUtcOffset ? alias->UtcOffset : entity.UtcOffset,
                         .WaeOnly = entity.WaeOnly};
    if (alias->Continent[0] != 0) {
        country.Continent = {alias->Continent.data(), alias->Continent.size()};
    }
    if (entity.WaeOnly) {
        // A second search without the WAE-only entities finds what lies beneath: a call placed in
        // "it9" is placed again in "i".
        const TCountryAlias* dxcc = Locate(upper, true);
        country.DxccEntity = dxcc == nullptr ? std::string_view() : Entities[dxcc->Entity].Country;
    }
    return country;
}

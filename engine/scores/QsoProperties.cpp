// SPDX-License-Identifier: GPL-3.0-or-later

#include "QsoProperties.h"
#include "RuleMatch.h"
#include "ScoreText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <utility>

namespace {

const TPropertyDefinition* DefinitionOf(const TContestRules& rules, std::string_view name) {
    const auto found = std::find_if(rules.Properties.begin(), rules.Properties.end(),
                                    [&](const TPropertyDefinition& p) { return p.Name == name; });
    return found == rules.Properties.end() ? nullptr : &*found;
}

// The expression compiled once a thread; empty when it is no regular expression.
const std::regex* Compiled(const std::string& expression) {
    thread_local std::map<std::string, std::optional<std::regex>, std::less<>> cache;
    auto found = cache.find(expression);
    if (found == cache.end()) {
        std::optional<std::regex> compiled;
        try {
            compiled.emplace(expression);
        } catch (const std::regex_error&) {
        }
        found = cache.emplace(expression, std::move(compiled)).first;
    }
    return found->second ? &*found->second : nullptr;
}

bool WholeMatch(const std::string& expression, const std::string& value) {
    const std::regex* compiled = Compiled(expression);
    return compiled != nullptr && std::regex_match(value, *compiled);
}

bool NumberWithin(const std::string& value, int from, int to) {
    if (value.empty() || value.size() > 3 ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const int number = std::stoi(value);
    return number >= from && number <= to;
}

// Whether an upper-cased exchange value is one the property can take.
bool Takes(const TContestRules& rules, std::string_view property, const std::string& value,
           const TScoreLookup& lookup) {
    if (const TPropertyDefinition* definition = DefinitionOf(rules, property)) {
        if (!definition->Expression.empty()) {
            return WholeMatch(definition->Expression, value);
        }
        if (!definition->Values.empty()) {
            const std::string lower = LowerAscii(value);
            return std::any_of(definition->Values.begin(), definition->Values.end(),
                               [&](const std::string& v) { return LowerAscii(v) == lower; });
        }
        return !definition->MemberOf.empty();
    }
    // The built-in properties' forms.
    static const std::pair<std::string_view, std::string_view> Forms[] = {
        {"rst", "[1-5][1-9][1-9]*"},
        {"serial", "[0-9]+"},
        {"member_number", "[0-9]+"},
        {"nm", "NM"},
        {"callsign", "([A-Z0-9]+/)?[A-Z0-9]*[0-9][A-Z0-9]*[A-Z](/[A-Z0-9]+)*"},
        {"name", "[A-Z]+"},
        {"class", "[A-Z]+"},
        {"age", "[0-9]+"},
        {"generic_number", "[0-9]+"},
        {"power", "[A-Z0-9]+"},
        {"generic_text", "[A-Z][A-Z0-9]*"},
        {"continent", "AF|AN|AS|EU|OC|NA|SA"},
        {"pa_province", "DR|FL|FR|GD|GR|LB|NB|NH|OV|UT|ZH|ZL"},
        {"eu_region",
         "AT0[1-9]|BE[01][0-9]|BG0[1-6]|CZ[01][0-9]|CY0[1-5]|DK0[1-6]|EE0[1-5]|FI[01][0-9]|"
         "FR[0-2][0-9]|DE[01][0-9]|GR[01][0-9]|HU0[1-7]|IE0[1-4]|IT[0-2][0-9]|LV0[1-6]|LT0[1-5]|"
         "LX01|MT0[1-5]|NL[01][0-9]|PL[01][0-9]|RO0[1-8]|SK0[1-8]|SI0[1-6]|ES[01][1-9]|"
         "SE[0-2][1-9]"},
        {"locator", "[A-R]{2}[0-9]{2}([A-X]{2}([0-9]{2})?)?"},
        {"state_province",
         "AB|BC|LB|MB|NB|NF|NS|NT|NU|ON|PE|QC|SK|YT|AL|AK|AZ|AR|CA|CO|CT|DC|DE|FL|GA|HI|ID|IL|"
         "IN|IA|KS|KY|LA|ME|MD|MA|MI|MN|MS|MO|MT|NE|NV|NH|NJ|NM|NY|NC|ND|OH|OK|OR|PA|RI|SC|SD|"
         "TN|TX|UT|VT|VA|WA|WV|WI|WY"},
    };
    for (const auto& [name, form] : Forms) {
        if (name == property) {
            return WholeMatch(std::string(form), value);
        }
    }
    if (property == "cq_zone" || property == "itu_zone") {
        return NumberWithin(value, 1, property == "cq_zone" ? 40 : 90);
    }
    if (property == "dxcc_prefix") {
        const auto place = lookup.Place(value);
        return place && place->Country == LowerAscii(value);
    }
    return property == "empty" && value.empty();
}

// The call area's digit: of the part before a '/' where that holds one, else of the call after
// its first character; the last of two digits ("3DA0" area 0 ...). Empty without a digit.
std::string CallArea(std::string_view call) {
    const std::string upper = UpperAscii(call);
    std::string_view part = upper;
    if (const auto slash = part.find('/');
        slash != std::string_view::npos &&
        part.substr(0, slash).find_first_of("0123456789") != std::string_view::npos &&
        slash < part.size() - slash - 1) {
        part = part.substr(0, slash);
    } else if (!part.empty()) {
        part = part.substr(1);
    }
    const auto first = part.find_first_of("0123456789");
    if (first == std::string_view::npos) {
        return {};
    }
    auto end = part.find_first_not_of("0123456789", first);
    end = end == std::string_view::npos ? part.size() : end;
    return std::string(part.substr(end - first > 1 ? first + 1 : first, 1));
}

// Entities counted by call area: those outside Europe with numbered areas, by WAE's list or by
// the Dutch society's (whose Canada is by territory, and which counts a call without one as 0).
std::string AreaEntity(std::string_view call, const std::string& country, bool veron) {
    const std::string entity = UpperAscii(country);
    constexpr std::string_view WaeAreas[] = {"K", "VE", "VK", "ZL", "ZS", "JA", "BY", "PY", "UA9"};
    constexpr std::string_view VeronAreas[] = {"CE", "JA", "LU", "PY", "K",
                                               "VK", "ZS", "ZL", "UA9"};
    const auto& areas = veron ? VeronAreas : WaeAreas;
    const bool byArea = std::find(std::begin(areas), std::end(areas), entity) != std::end(areas);
    if (veron && entity == "VE") {
        constexpr std::string_view Territories[] = {"VO1", "VO2", "VY1", "VY2",
                                                    "VY9", "VY0", "CY0", "CY9"};
        const std::string upper = UpperAscii(call);
        for (std::string_view territory : Territories) {
            if (upper.starts_with(territory)) {
                return std::string(territory);
            }
        }
    } else if (!byArea) {
        return entity;
    }
    const std::string area = CallArea(call);
    return (entity == "UA9" ? std::string("UA") : entity) +
           (veron && area.empty() ? std::string("0") : area);
}

std::string ZoneText(int zone) {
    return zone == 0 ? std::string() : std::to_string(zone);
}

// A zone as sent ("05") by its number ("5"), so that one zone is one multiplier and compares
// equal to the country table's.
std::string ZoneOf(std::string_view property, const std::string& value) {
    if ((property != "cq_zone" && property != "itu_zone") || value.empty() ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return value;
    }
    const auto first = value.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : value.substr(first);
}

} // namespace

std::string WorkingCondition(std::string_view call) {
    constexpr std::string_view Conditions[] = {"P", "M", "MM", "AM", "QRP", "A"};
    const auto slash = call.rfind('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    const std::string last = UpperAscii(call.substr(slash + 1));
    if (std::find(std::begin(Conditions), std::end(Conditions), last) == std::end(Conditions)) {
        return {};
    }
    return LowerAscii(last);
}

std::map<std::string, std::string, std::less<>>
ReceivedExchange(const TContestRules& rules, const TCallPlace& mine, const TCallPlace& theirs,
                 std::string_view theirCall, const std::vector<std::string>& fields,
                 const TScoreLookup& lookup) {
    const std::string condition = WorkingCondition(theirCall);
    const TExchangeDefinition* chosen = nullptr;
    int best = -1;
    for (const TExchangeDefinition& definition : rules.Exchange) {
        const TFit fits[] = {
            MyFit(definition.MyContinent, mine.Continent),
            MyFit(definition.MyCountry, mine.Country),
            TheirFit(definition.TheirContinent, theirs.Continent, mine.Continent),
            TheirFit(definition.TheirCountry, theirs.Country, mine.Country),
            ConditionFit(definition.TheirWorkingCondition, condition),
        };
        if (std::find(std::begin(fits), std::end(fits), TFit::Fails) != std::end(fits)) {
            continue;
        }
        const int score =
            static_cast<int>(std::count(std::begin(fits), std::end(fits), TFit::Fits)) +
            definition.AdditionalWeight;
        // The first of the best, as the file orders them.
        if (score > best) {
            best = score;
            chosen = &definition;
        }
    }
    std::map<std::string, std::string, std::less<>> received;
    if (chosen == nullptr) {
        return received;
    }
    for (std::size_t i = 0; i < chosen->Fields.size() && i < fields.size(); ++i) {
        const std::string value = UpperAscii(TrimBlanks(fields[i]));
        for (const std::string& property : chosen->Fields[i]) {
            if (Takes(rules, property, value, lookup)) {
                received[property] = value;
                break;
            }
        }
    }
    return received;
}

TQsoProperties::TQsoProperties(const TContestRules& rules, const TScoredStation& station,
                               const TCallPlace& myPlace, const TScoredQso& qso,
                               const TScoreLookup& lookup)
    : Rules(rules), Station(station), Qso(qso), Lookup(lookup), Mine(myPlace) {
    if (auto place = lookup.Place(qso.TheirCall)) {
        Theirs = std::move(*place);
        TheirsPlaced = true;
    }
    if (!qso.TheirCountry.empty()) {
        Theirs.Country = qso.TheirCountry;
        Theirs.DxccEntity.clear();
        TheirsPlaced = true;
    }
    if (!qso.TheirContinent.empty()) {
        Theirs.Continent = qso.TheirContinent;
    }
    MyWpx = lookup.WpxPrefix(station.Call);
    TheirWpx = lookup.WpxPrefix(qso.TheirCall);
    Received = ReceivedExchange(rules, Mine, Theirs, qso.TheirCall, qso.TheirExchange, lookup);
}

std::string TQsoProperties::FromSource(const TPropertyDefinition& definition) const {
    const std::string source = UpperAscii(TrimBlanks(Their(definition.Source)));
    if (source.empty()) {
        return {};
    }
    const std::regex* expression = Compiled(definition.Expression);
    std::smatch match;
    if (expression == nullptr || !std::regex_search(source, match, *expression) ||
        match.size() != 2) {
        return {};
    }
    return UpperAscii(TrimBlanks(match[1].str()));
}

std::string TQsoProperties::Their(std::string_view property) const {
    if (const TPropertyDefinition* definition = DefinitionOf(Rules, property)) {
        if (!definition->Source.empty()) {
            return FromSource(*definition);
        }
        if (!definition->MemberOf.empty()) {
            return "false";
        }
    }
    const auto received = Received.find(property);
    const std::string exchange =
        received == Received.end() ? std::string() : ZoneOf(property, received->second);
    if (property == "their_call") {
        return Qso.TheirCall;
    }
    if ((property == "cq_zone" || property == "itu_zone") && exchange.empty()) {
        return ZoneText(property == "cq_zone" ? Theirs.CqZone : Theirs.ItuZone);
    }
    if (property == "dxcc_entity") {
        return Theirs.DxccEntity.empty() ? Theirs.Country : Theirs.DxccEntity;
    }
    if (property == "continent") {
        return Theirs.Continent;
    }
    if (property == "working_condition") {
        return WorkingCondition(Qso.TheirCall);
    }
    if (property == "wpx_prefix") {
        return TheirWpx;
    }
    if (property == "wae_entity") {
        return AreaEntity(Qso.TheirCall, Theirs.Country, false);
    }
    if (property == "veron_entity") {
        return AreaEntity(Qso.TheirCall, Theirs.Country, true);
    }
    if (property == "distance") {
        // Whole kilometres rounded up; a QSO within one square scores as 1 km.
        const auto km = Lookup.DistanceKm(Station.Locator, Received.contains("locator")
                                                               ? Received.find("locator")->second
                                                               : std::string());
        if (!km) {
            return "0";
        }
        return std::to_string(std::max(1L, static_cast<long>(std::ceil(*km - 1e-9))));
    }
    return exchange;
}

std::string TQsoProperties::My(std::string_view property) const {
    const auto sent = Station.Exchange.find(std::string(property));
    const std::string exchange =
        sent == Station.Exchange.end() ? std::string() : ZoneOf(property, sent->second);
    if ((property == "cq_zone" || property == "itu_zone") && exchange.empty()) {
        return ZoneText(property == "cq_zone" ? Mine.CqZone : Mine.ItuZone);
    }
    if (property == "dxcc_entity") {
        return Mine.DxccEntity.empty() ? Mine.Country : Mine.DxccEntity;
    }
    if (property == "continent") {
        return Mine.Continent;
    }
    if (property == "working_condition") {
        return WorkingCondition(Station.Call);
    }
    if (property == "wpx_prefix") {
        return MyWpx;
    }
    if (property == "wae_entity") {
        return AreaEntity(Station.Call, Mine.Country, false);
    }
    if (property == "veron_entity") {
        return AreaEntity(Station.Call, Mine.Country, true);
    }
    if (property == "locator") {
        return Station.Locator;
    }
    return exchange;
}

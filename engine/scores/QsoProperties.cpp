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

// Answers the properties that contest rules ask of the two stations in a QSO, by name.
// TQsoProperties settles the partner's place in its constructor; after that Their and My answer
// for either side. Their tries the rules' definitions first, then the call and place, and reads
// the exchange last, through ReceivedFields, which keeps the result. ReceivedExchange picks the
// exchange definition that fits both stations best and gives each field to the first property
// whose form Takes accepts. ExchangeReadingRules follows the same order as Their to tell which
// rules need the exchange, so the two must change together.
const TPropertyDefinition* DefinitionOf(const TContestRules& rules, std::string_view name) {
    const auto found = std::find_if(rules.Properties.begin(), rules.Properties.end(),
                                    [&](const TPropertyDefinition& p) { return p.Name == name; });
    return found == rules.Properties.end() ? nullptr : &*found;
}

// The expression compiled once a thread; empty when it is no regular expression.
const std::regex* Compiled(const std::string& expression) {
    // Map nodes stay put when others are added, so the returned pointer holds for the life of the
    // thread. A failed expression is kept as nullopt, which spares compiling it and catching the
    // error again on each use.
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

// The expression has to cover the whole value: "[0-9][0-9]" takes "14" but not "145". One that
// does not compile matches nothing.
bool WholeMatch(const std::string& expression, const std::string& value) {
    const std::regex* compiled = Compiled(expression);
    return compiled != nullptr && std::regex_match(value, *compiled);
}

bool NumberWithin(const std::string& value, int from, int to) {
    // At most three characters, all digits, so std::stoi can neither throw nor overflow. Leading
    // zeros count towards the length: "005" is 5, but "0005" is refused.
    if (value.empty() || value.size() > 3 ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const int number = std::stoi(value);
    return number >= from && number <= to;
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

bool Letter(char c) {
    return c >= 'A' && c <= 'Z';
}

bool Digits(std::string_view value) {
    return !value.empty() && std::all_of(value.begin(), value.end(), Digit);
}

bool Letters(std::string_view value) {
    return !value.empty() && std::all_of(value.begin(), value.end(), Letter);
}

// True for an empty text, as all_of finds nothing to refuse; callers that need a value test for
// emptiness first.
bool LettersAndDigits(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) { return Letter(c) || Digit(c); });
}

// One of the '|'-separated codes.
bool OneOf(std::string_view codes, std::string_view value) {
    for (std::size_t start = 0; start <= codes.size();) {
        const std::size_t end = std::min(codes.find('|', start), codes.size());
        // Compares whole codes, so neither "A" nor "AF|AN" is found in "AF|AN|AS", as a substring
        // search would have it.
        if (codes.substr(start, end - start) == value) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// 5NN or 5NNN...: a readability 1 to 5, a strength and a tone 1 to 9.
bool IsRst(std::string_view value) {
    // The length test comes first, as value[0] is read next. Two characters are enough: "59"
    // passes like "599", while "699" fails on its first digit and "590" on its last.
    return value.size() >= 2 && value[0] >= '1' && value[0] <= '5' &&
           std::all_of(value.begin() + 1, value.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// A call: an optional designator and '/', a part with a digit and ending in a letter, then any
// '/'-parts.
bool IsCallsign(std::string_view value) {
    // Empty parts are kept, so that a doubled or closing '/' makes the value fail: "Q1AA/" gives
    // "Q1AA" and "", and the second is not plain.
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = value.find('/', start);
        parts.push_back(
            value.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    const auto callLike = [](std::string_view part) {
        return !part.empty() && LettersAndDigits(part) && Letter(part.back()) &&
               std::any_of(part.begin(), part.end(), Digit);
    };
    const auto plain = [](std::string_view part) {
        return !part.empty() && LettersAndDigits(part);
    };
    // The home call may be the first or the second part, no later one. For "DL/Q1AA" the first try
    // fails, as "DL" holds no digit; the second finds "Q1AA" with a plain "DL" before it. "Q1AA/3"
    // passes on the first try, its "3" being plain.
    for (std::size_t home = 0; home < std::min<std::size_t>(parts.size(), 2); ++home) {
        if (!callLike(parts[home]) || (home == 1 && !plain(parts[0]))) {
            continue;
        }
        if (std::all_of(parts.begin() + static_cast<std::ptrdiff_t>(home) + 1, parts.end(),
                        plain)) {
            return true;
        }
    }
    return false;
}

// Two letters A to R, two digits, then two letters A to X, then two digits, each pair optional
// after the first two.
bool IsLocator(std::string_view value) {
    const auto within = [&](std::size_t at, char last) {
        return value[at] >= 'A' && value[at] <= last && value[at + 1] >= 'A' &&
               value[at + 1] <= last;
    };
    // The length is settled before any character is read by index. The tests below rely on that,
    // and on && and || stopping early, to stay inside a value of four characters.
    if (value.size() != 4 && value.size() != 6 && value.size() != 8) {
        return false;
    }
    // "JO22" and "JO22AX" pass, while "JO22AY" fails because its last letter lies beyond X.
    return within(0, 'R') && Digit(value[2]) && Digit(value[3]) &&
           (value.size() < 6 || within(4, 'X')) &&
           (value.size() < 8 || (Digit(value[6]) && Digit(value[7])));
}

// A region of the EU's list: its country's code, then two digits within the country's ranges.
bool IsEuRegion(std::string_view value) {
    struct TRegions {
        std::string_view Country, Tens, Units;
    };
    static constexpr TRegions Regions[] = {
        {"AT", "0", "123456789"},
        {"BE", "01", "0123456789"},
        {"BG", "0", "123456"},
        {"CZ", "01", "0123456789"},
        {"CY", "0", "12345"},
        {"DK", "0", "123456"},
        {"EE", "0", "12345"},
        {"FI", "01", "0123456789"},
        {"FR", "012", "0123456789"},
        {"DE", "01", "0123456789"},
        {"GR", "01", "0123456789"},
        {"HU", "0", "1234567"},
        {"IE", "0", "1234"},
        {"IT", "012", "0123456789"},
        {"LV", "0", "123456"},
        {"LT", "0", "12345"},
        {"LX", "0", "1"},
        {"MT", "0", "12345"},
        {"NL", "01", "0123456789"},
        {"PL", "01", "0123456789"},
        {"RO", "0", "12345678"},
        {"SK", "0", "12345678"},
        {"SI", "0", "123456"},
        {"ES", "01", "123456789"},
        {"SE", "012", "123456789"},
    };
    // Tens and units are looked up apart from each other in the country's row: "AT05" finds 0 and
    // 5, while "AT10" fails as the row has no 1 among its tens. The length test keeps value[2] and
    // value[3] in range.
    return value.size() == 4 && std::any_of(std::begin(Regions), std::end(Regions), [&](auto& r) {
               return value.substr(0, 2) == r.Country &&
                      r.Tens.find(value[2]) != std::string_view::npos &&
                      r.Units.find(value[3]) != std::string_view::npos;
           });
}

bool IsStateOrProvince(std::string_view value) {
    return OneOf("AB|BC|LB|MB|NB|NF|NS|NT|NU|ON|PE|QC|SK|YT|AL|AK|AZ|AR|CA|CO|CT|DC|DE|FL|GA|HI|"
                 "ID|IL|IN|IA|KS|KY|LA|ME|MD|MA|MI|MN|MS|MO|MT|NE|NV|NH|NJ|NM|NY|NC|ND|OH|OK|OR|"
                 "PA|RI|SC|SD|TN|TX|UT|VT|VA|WA|WV|WI|WY",
                 value);
}

// The form of a built-in property's value, written out: these are matched for every field of
// every QSO.
using TForm = bool (*)(std::string_view);
std::optional<TForm> BuiltInForm(std::string_view property) {
    static const std::pair<std::string_view, TForm> Forms[] = {
        {"rst", IsRst},
        {"serial", Digits},
        {"member_number", Digits},
        {"nm", [](std::string_view v) { return v == "NM"; }},
        {"callsign", IsCallsign},
        {"name", Letters},
        {"class", Letters},
        {"age", Digits},
        {"generic_number", Digits},
        {"power", [](std::string_view v) { return !v.empty() && LettersAndDigits(v); }},
        {"generic_text",
         [](std::string_view v) { return !v.empty() && Letter(v[0]) && LettersAndDigits(v); }},
        {"continent", [](std::string_view v) { return OneOf("AF|AN|AS|EU|OC|NA|SA", v); }},
        {"pa_province",
         [](std::string_view v) { return OneOf("DR|FL|FR|GD|GR|LB|NB|NH|OV|UT|ZH|ZL", v); }},
        {"eu_region", IsEuRegion},
        {"locator", IsLocator},
        {"state_province", IsStateOrProvince},
    };
    for (const auto& [name, form] : Forms) {
        if (name == property) {
            return form;
        }
    }
    // No form under this name is different from a form that refuses the value: on nullopt Takes
    // goes on to the zones, "dxcc_prefix" and "empty".
    return std::nullopt;
}

// Whether an upper-cased exchange value is one the property can take.
bool Takes(const TContestRules& rules, std::string_view property, const std::string& value,
           const TScoreLookup& lookup) {
    // A definition in the rules hides the built-in property of the same name. Its expression
    // decides when there is one, then its list of values; with neither, any value is taken if the
    // definition names a membership, and none otherwise.
    if (const TPropertyDefinition* definition = DefinitionOf(rules, property)) {
        if (!definition->Expression.empty()) {
            return WholeMatch(definition->Expression, value);
        }
        if (!definition->Values.empty()) {
            // The value arrives in upper case while the rules may write theirs in any, so both
            // sides are lowered before comparing.
            const std::string lower = LowerAscii(value);
            return std::any_of(definition->Values.begin(), definition->Values.end(),
                               [&](const std::string& v) { return LowerAscii(v) == lower; });
        }
        return !definition->MemberOf.empty();
    }
    if (const auto form = BuiltInForm(property)) {
        return (*form)(value);
    }
    if (property == "cq_zone" || property == "itu_zone") {
        // NumberWithin reads "05" as 5, so a zone sent with a leading zero is taken; ZoneOf drops
        // the zero later, when the property is asked for.
        return NumberWithin(value, 1, property == "cq_zone" ? 40 : 90);
    }
    if (property == "dxcc_prefix") {
        // Finding a place is not enough, as a full call has one too: the value must itself be the
        // country's name in the table. The comparison relies on the table writing that name in
        // lower case.
        const auto place = lookup.Place(value);
        return place && place->Country == LowerAscii(value);
    }
    // Lets a definition name "empty" among a field's properties, so that a blank field finds a
    // taker.
    return property == "empty" && value.empty();
}

// The call area's digit: of the part before a '/' where that holds one, else of the call after
// its first character; the last of two digits ("3DA0" area 0 ...). Empty without a digit.
std::string CallArea(std::string_view call) {
    const std::string upper = UpperAscii(call);
    std::string_view part = upper;
    // The part in front must also be shorter than what follows the slash. "SP1/Q2ABC" has 3
    // against 5 characters, so "SP1" is read, giving area 1. "Q2ABC/P" has 5 against 1, so the
    // whole call is read, giving area 2.
    if (const auto slash = part.find('/');
        slash != std::string_view::npos &&
        part.substr(0, slash).find_first_of("0123456789") != std::string_view::npos &&
        slash < part.size() - slash - 1) {
        part = part.substr(0, slash);
    } else if (!part.empty()) {
        // Without its first character, a call that begins with a digit does not give that digit as
        // its area: "3DA0XX" is read as "DA0XX", area 0.
        part = part.substr(1);
    }
    const auto first = part.find_first_of("0123456789");
    if (first == std::string_view::npos) {
        return {};
    }
    auto end = part.find_first_not_of("0123456789", first);
    end = end == std::string_view::npos ? part.size() : end;
    // From a run of several digits the second is taken: "HG19ABC" gives "9". A single digit is
    // taken as it is.
    return std::string(part.substr(end - first > 1 ? first + 1 : first, 1));
}

// Entities counted by call area: those outside Europe with numbered areas, by WAE's list or by
// the Dutch society's (whose Canada is by territory, and which counts a call without one as 0).
std::string AreaEntity(std::string_view call, const std::string& country, bool veron) {
    std::string entity = UpperAscii(country);
    constexpr std::string_view WaeAreas[] = {"K", "VE", "VK", "ZL", "ZS", "JA", "BY", "PY", "UA9"};
    constexpr std::string_view VeronAreas[] = {"CE", "JA", "LU", "PY", "K",
                                               "VK", "ZS", "ZL", "UA9"};
    // Both lists must keep the same number of entries. Arrays of different lengths are different
    // types, which would decay to pointers here, and std::begin below does not take a pointer.
    const auto& areas = veron ? VeronAreas : WaeAreas;
    const bool byArea = std::find(std::begin(areas), std::end(areas), entity) != std::end(areas);
    // Canada has to be caught before the byArea test: it is missing from VeronAreas and would come
    // back as a bare "VE". A call in none of the territories goes on to its area digit, so "VE3AA"
    // gives "VE3".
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
    // The 9 in "UA9" is part of the entity's name, so it is cut before the area is added: "UA0AAA"
    // becomes "UA0", not "UA90". A call of K without a digit gives "K" by the first list and "K0"
    // by the second.
    return (entity == "UA9" ? std::string("UA") : entity) +
           (veron && area.empty() ? std::string("0") : area);
}

// Zero stands for no zone, and becomes the empty text by which Their and My say that a property
// has no value.
std::string ZoneText(int zone) {
    return zone == 0 ? std::string() : std::to_string(zone);
}

// A zone as sent ("05") by its number ("5"), so that one zone is one multiplier and compares
// equal to the country table's.
std::string ZoneOf(std::string_view property, const std::string& value) {
    // Other properties keep their zeros, so a serial of "005" stays "005"; a zone that is not a
    // plain number also passes unchanged.
    if ((property != "cq_zone" && property != "itu_zone") || value.empty() ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return value;
    }
    const auto first = value.find_first_not_of('0');
    // A text of zeros alone has no first other digit, and is cut to a single "0" instead of to
    // nothing.
    return first == std::string::npos ? std::string("0") : value.substr(first);
}

} // namespace

// A rule counts when its property, its value property or one of its constraints leads to the
// exchange. The pointers lead into the rules passed in, which must outlive the result; rules for
// QSOs come before those for multipliers.
std::vector<const TScoringRule*> ExchangeReadingRules(const TContestRules& rules) {
    // The properties that TQsoProperties::Their finds without the exchange.
    constexpr std::string_view OfTheCall[] = {
        "their_call", "dxcc_entity", "continent",    "working_condition",
        "wpx_prefix", "wae_entity",  "veron_entity", ""};
    // A lambda cannot name itself, so it is handed to itself as the first argument to follow a
    // chain of sources.
    const auto reads = [&](const auto& self, std::string_view property, int depth) -> bool {
        if (const TPropertyDefinition* definition = DefinitionOf(rules, property)) {
            if (!definition->Source.empty()) {
                // A source naming itself, or a longer loop, is read as the exchange would be.
                return depth > static_cast<int>(rules.Properties.size()) ||
                       self(self, definition->Source, depth + 1);
            }
            // Their answers a membership property before it gets to the exchange, so such a
            // property does not read it.
            if (!definition->MemberOf.empty()) {
                return false;
            }
        }
        // A name not in the list needs the exchange. "distance" is one, for the partner's locator,
        // and so are the zones, as a sent zone goes before the table's. The empty name in the list
        // stands for a rule that leaves the property unset.
        return std::find(std::begin(OfTheCall), std::end(OfTheCall), property) ==
               std::end(OfTheCall);
    };
    const auto ruleReads = [&](const TScoringRule& rule) {
        return reads(reads, rule.Property, 0) || reads(reads, rule.ValueOfProperty, 0) ||
               std::any_of(rule.PropertyConstraints.begin(), rule.PropertyConstraints.end(),
                           [&](const TPropertyConstraint& c) { return reads(reads, c.Name, 0); });
    };
    std::vector<const TScoringRule*> reading;
    // Without exchange definitions ReceivedExchange has nothing to choose from and returns no
    // fields, so reading would gain a rule nothing.
    if (rules.Exchange.empty()) {
        return reading;
    }
    for (const auto* list : {&rules.QsoRules, &rules.MultiRules}) {
        for (const TScoringRule& rule : *list) {
            if (ruleReads(rule)) {
                reading.push_back(&rule);
            }
        }
    }
    return reading;
}

bool UsesReceivedExchange(const TContestRules& rules) {
    return !ExchangeReadingRules(rules).empty();
}

std::string WorkingCondition(std::string_view call) {
    constexpr std::string_view Conditions[] = {"P", "M", "MM", "AM", "QRP", "A"};
    // The last part alone is looked at: "Q1AA/P/QRP" gives "qrp", and "Q1AA/P/3" gives nothing.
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
    // Below zero, so that a definition without a single point is still chosen when no better one
    // fits.
    int best = -1;
    for (const TExchangeDefinition& definition : rules.Exchange) {
        const TFit fits[] = {
            MyFit(definition.MyContinent, mine.Continent),
            MyFit(definition.MyCountry, mine.Country),
            TheirFit(definition.TheirContinent, theirs.Continent, mine.Continent),
            TheirFit(definition.TheirCountry, theirs.Country, mine.Country),
            ConditionFit(definition.TheirWorkingCondition, condition),
        };
        // One failed condition rules the definition out, whatever its weight.
        if (std::find(std::begin(fits), std::end(fits), TFit::Fails) != std::end(fits)) {
            continue;
        }
        // One point for each condition that fits, plus the definition's own weight: two fits and a
        // weight of 1 score 3.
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
    // Stops at the shorter of the two lists: surplus fields are ignored, and properties of missing
    // fields stay out of the map.
    for (std::size_t i = 0; i < chosen->Fields.size() && i < fields.size(); ++i) {
        const std::string value = UpperAscii(TrimBlanks(fields[i]));
        for (const std::string& property : chosen->Fields[i]) {
            // The order of a field's properties matters. Where the rules do not redefine these
            // names, a field of "cq_zone" then "serial" gives "14" to the zone and "145" to the
            // serial. A value that no property takes is dropped, and a later field replaces an
            // earlier one under the same property.
            if (Takes(rules, property, value, lookup)) {
                received[property] = value;
                break;
            }
        }
    }
    return received;
}

TQsoProperties::TQsoProperties(const TContestRules& rules, const TScoredStation& station,
                               const TCallPlace& myPlace, const std::string& myPrefix,
                               const TScoredQso& qso, const TScoreLookup& lookup)
    : Rules(rules), Station(station), Qso(qso), Lookup(lookup), Mine(myPlace), MyWpx(myPrefix) {
    // TheirPlaced without a Place means that the call was looked up and not found. It is not
    // looked up again, and Theirs stays on the blank TheirOwn.
    if (qso.TheirPlaced != nullptr) {
        if (qso.TheirPlaced->Place != nullptr) {
            Theirs = qso.TheirPlaced->Place;
            TheirsPlaced = true;
        }
    } else if (auto place = lookup.Place(qso.TheirCall)) {
        // Theirs points at TheirOwn from its initializer, so filling that is enough.
        TheirOwn = std::move(*place);
        TheirsPlaced = true;
    }
    if (qso.TheirCountry.empty() && qso.TheirContinent.empty()) {
        return;
    }
    // The place found may be shared with other calls, so it is copied before the QSO's own country
    // or continent is written into it.
    TheirOwn = *Theirs;
    Theirs = &TheirOwn;
    if (!qso.TheirCountry.empty()) {
        TheirOwn.Country = qso.TheirCountry;
        // The entity belonged to the table's country. Once cleared, "dxcc_entity" falls back to
        // the country given by the QSO.
        TheirOwn.DxccEntity.clear();
        TheirsPlaced = true;
    }
    // A continent alone does not make the partner placed, as the country is still unknown.
    if (!qso.TheirContinent.empty()) {
        TheirOwn.Continent = qso.TheirContinent;
    }
}

const std::string& TQsoProperties::TheirPrefix() const {
    if (Qso.TheirPlaced != nullptr) {
        return Qso.TheirPlaced->WpxPrefix;
    }
    if (!TheirWpx) {
        TheirWpx = Lookup.WpxPrefix(Qso.TheirCall);
    }
    return *TheirWpx;
}

const std::map<std::string, std::string, std::less<>>& TQsoProperties::ReceivedFields() const {
    // Fills a mutable member without a lock, so threads must not share one object.
    if (!Received) {
        Received = ReceivedExchange(Rules, Mine, *Theirs, Qso.TheirCall, Qso.TheirExchange, Lookup);
    }
    return *Received;
}

std::string TQsoProperties::FromSource(const TPropertyDefinition& definition) const {
    // The match below holds iterators into this text, so it needs a named variable that lives
    // until the group is read. Their may come back here when the source has a source of its own.
    const std::string source = UpperAscii(TrimBlanks(Their(definition.Source)));
    if (source.empty()) {
        return {};
    }
    const std::regex* expression = Compiled(definition.Expression);
    std::smatch match;
    // The expression may match anywhere in the source, but must have exactly one group, which
    // makes two entries with the whole match: "([0-9])" on "Q1AA" gives "1".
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
    if (property == "their_call") {
        return Qso.TheirCall;
    }
    if (property == "dxcc_entity") {
        return Theirs->DxccEntity.empty() ? Theirs->Country : Theirs->DxccEntity;
    }
    if (property == "continent") {
        return Theirs->Continent;
    }
    if (property == "working_condition") {
        return WorkingCondition(Qso.TheirCall);
    }
    if (property == "wpx_prefix") {
        return TheirPrefix();
    }
    if (property == "wae_entity") {
        return AreaEntity(Qso.TheirCall, Theirs->Country, false);
    }
    if (property == "veron_entity") {
        return AreaEntity(Qso.TheirCall, Theirs->Country, true);
    }
    // What is answered above needs no exchange, and OfTheCall in ExchangeReadingRules lists the
    // same names. A name moved across this point has to be moved there too.
    const auto& fields = ReceivedFields();
    const auto received = fields.find(property);
    std::string exchange =
        received == fields.end() ? std::string() : ZoneOf(property, received->second);
    // A zone that was sent goes before the table's, which fills in when the exchange gave none.
    if ((property == "cq_zone" || property == "itu_zone") && exchange.empty()) {
        return ZoneText(property == "cq_zone" ? Theirs->CqZone : Theirs->ItuZone);
    }
    if (property == "distance") {
        // Whole kilometres rounded up; a QSO within one square scores as 1 km.
        const auto locator = fields.find("locator");
        const auto km = Lookup.DistanceKm(
            Station.Locator, locator == fields.end() ? std::string() : locator->second);
        if (!km) {
            // An unknown distance is "0", which keeps it apart from a QSO within one square, at
            // least "1".
            return "0";
        }
        // The small subtraction keeps rounding noise from adding a kilometre: 120.0000000001 gives
        // 120, while 120.2 gives 121. A distance of 0 is raised to 1.
        return std::to_string(std::max(1L, static_cast<long>(std::ceil(*km - 1e-9))));
    }
    return exchange;
}

// Unlike Their, does not look at the rules' definitions. What the station sent goes first for the
// zones; the other names tested here are answered from the log's call, place, prefix or locator
// even if a field of that name was sent.
std::string TQsoProperties::My(std::string_view property) const {
    const auto sent = Station.Exchange.find(std::string(property));
    std::string exchange =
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
    // Any other name gets what the station sent, or an empty text.
    return exchange;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A contest's rules as its rules file states them: every value lower-cased where the file's
// meaning ignores letter case (continents, countries, bands, modes), lists as written.

// A list a rule compares with: plain values, "[not, a, b]" (anything but those), or for their
// side "[same]" / "[other]" (compared with this station's own value).
using TValueList = std::vector<std::string>;

// What a scoring rule's band_rule, or the QSOs' qso_band_rule, counts a value once in.
enum class TBandRule : std::uint8_t {
    Unset,             // no rule: once in the whole log, as conval counts it
    Once,              // once in the whole log
    OncePerBand,       // once on each band
    OncePerBandAndMode // once on each band in each mode
};

// One of property_constraints: a property's value on this station's side and on theirs.
struct TPropertyConstraint {
    std::string Name;
    std::string Min, Max; // whole numbers, their value within
    std::string MyValue, TheirValue;
    bool MyValueEmpty = false, MyValueNotEmpty = false;
    bool TheirValueEmpty = false, TheirValueNotEmpty = false;
    bool Same = false, Other = false;
};

// One rule of scoring.qsos or scoring.multis.
struct TScoringRule {
    TValueList MyContinent, MyCountry, MyPrefix, MyWorkingCondition;
    TValueList TheirContinent, TheirCountry, TheirPrefix, TheirWorkingCondition;
    TValueList Bands;
    std::string Property; // a multiplier's property; for a QSO rule, one the QSO must have
    TValueList Except;    // a multiplier's values that bring none
    std::vector<TPropertyConstraint> PropertyConstraints;
    TBandRule BandRule = TBandRule::Unset;
    int AdditionalWeight = 0;
    int Value = 0;
    std::string ValueOfProperty; // the points are this property's value (distance: kilometres)
    int Factor = 1;              // ours: the property's value multiplied by this
    int Bonus = 0;               // ours: points a multiplier's first occurrence adds to its QSO
    std::size_t Line = 0;        // of the rule in its file, from 1
};

// A property of the exchange or of the call, defined by the file.
struct TPropertyDefinition {
    std::string Name;
    std::string Label;
    std::vector<std::string> Values; // the values it may take, letter case ignored
    std::string Expression;          // a regular expression its value matches whole, or with a
                                     // source, whose one group is taken from the source's value
    std::string Source;              // the property it is taken from
    std::string MemberOf;            // a members' list; read, never fetched: no call is a member
};

// Which exchange a QSO carries: the fields for the stations these lists select.
struct TExchangeDefinition {
    TValueList MyContinent, MyCountry, TheirContinent, TheirCountry, TheirWorkingCondition;
    int AdditionalWeight = 0;
    // Each field: the properties it may be, tried in order.
    std::vector<std::vector<std::string>> Fields;
};

// A category of entry. Read for ranking; BandCount as written: "all", "single" or a number.
struct TCategory {
    std::string Name;
    std::string OperatorMode, Tx, Power, BandCount, Overlay, ScoreMode, Duration;
    TValueList Bands, Modes;
    bool Assisted = false;
};

// What one status of the check costs a QSO.
struct TStatusCost {
    enum class TKind : std::uint8_t {
        Count,        // as logged
        Points,       // scores N points and keeps its multiplier
        Remove,       // no points, no multiplier
        Penalty,      // removed, and N times its points taken off
        CountIfInLogs // counts where its call is in at least N logs
    };
    TKind Kind = TKind::Count;
    int N = 0;
};

// The statuses of the check that the checking section can cost, in the order of its keys.
enum class TCheckStatus : std::uint8_t {
    NotInLog,
    BustedCall,
    Unique,
    NoLog,
    Dupe,
    OutsidePeriod,
    ExchangeError,
    ClockOffset,
};
inline constexpr std::size_t CheckStatusCount = 8;

// The checking section: what the check takes from the file, and each status's cost.
struct TCheckingRules {
    std::optional<std::string> PeriodStart, PeriodEnd; // "YYYY-MM-DDTHH:MM", UTC
    std::optional<int> TimeWindow;                     // minutes
    std::optional<int> Repeat;                         // minutes
    std::array<std::optional<TStatusCost>, CheckStatusCount> Costs;
};

// One QSO of an example, with the score the file says it gets.
struct TExampleQso {
    std::string TheirCall, TheirContinent, TheirCountry, Time, Band, Mode;
    std::vector<std::string> TheirExchange;
    int Points = 0;
    int Multis = 0;
    bool Duplicate = false;
    std::size_t Line = 0;
};

// One example: a station, its QSOs and the totals they must give.
struct TRulesExample {
    std::string MyCall, MyContinent, MyCountry, GridLocator;
    std::map<std::string, std::string> MyExchange;
    std::vector<TExampleQso> Qsos;
    struct TTotals {
        int Qsos = 0, Points = 0, Multis = 0, Total = 0;
    } Score;
    std::size_t Line = 0;
};

// How the points and the multipliers make the score.
enum class TMultiOperation : std::uint8_t { Multiply, Add };

// A whole rules file.
struct TContestRules {
    std::string FileName; // the file's name, for messages
    std::string Identifier, Name, OfficialRules;
    std::string Duration;
    std::vector<TCategory> Categories;
    TValueList Modes, Bands;
    std::vector<TPropertyDefinition> Properties;
    std::vector<TExchangeDefinition> Exchange;
    std::vector<TScoringRule> QsoRules;
    TBandRule QsoBandRule = TBandRule::Unset;
    std::vector<TScoringRule> MultiRules;
    TMultiOperation MultiOperation = TMultiOperation::Multiply;
    std::optional<TCheckingRules> Checking;
    std::vector<TRulesExample> Examples;
};

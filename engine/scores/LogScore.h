// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ContestRules.h"
#include "ScoreLookup.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The station whose log is scored.
struct TScoredStation {
    std::string Call;
    std::string Continent, Country; // lower case; empty: where the country table places Call
    std::string Locator;            // for the distance
    std::map<std::string, std::string> Exchange; // what it sent, by property, upper case
};

// One QSO of the log, in the log's order.
struct TScoredQso {
    std::string TheirCall;
    std::string Band;                         // as the rules name it (RulesBandName)
    std::string Mode;                         // as the rules name it (RulesModeName)
    std::vector<std::string> TheirExchange;   // the fields received after the call, in order
    std::string TheirContinent, TheirCountry; // lower case; empty: from the country table
    // What the check said of it: empty when it counts as logged (no check, or confirmed).
    std::optional<TCheckStatus> Status;
    int CallInLogs = 0; // how many logs hold their call, for no_log's count_if_in_logs
    // The country table's answers for their call where found before; else asked of the lookup.
    const TPlacedCall* TheirPlaced = nullptr;
    // The check's id of their call, one for each call in upper case, so that a log's repeats are
    // found by number; NoCallId where the QSOs of the log have none.
    static constexpr std::uint32_t NoCallId = UINT32_MAX;
    std::uint32_t TheirCallId = NoCallId;
};

// What one QSO scored.
struct TQsoScore {
    int Points = 0;         // by the QSO rules, and the bonuses of the multipliers it brought
    int Multis = 0;         // the multipliers it brought
    bool Duplicate = false; // a repeat by the rules' qso_band_rule: it adds nothing
    bool Placed = true;     // the country table placed their call (or the QSO said where)
    bool Counts = true;     // it counts, as logged or by its status's cost
    int Added = 0;          // the points it adds to the log's: 0, or below 0 for a penalty
    // Bit i: its value's multiplier i (of the first 64) was new and counted, as the QSO adds.
    std::uint64_t Brought = 0;
};

// A band's or the whole log's sums.
struct TScoreTotals {
    int Qsos = 0;        // every QSO, repeats and removed ones included
    int CountedQsos = 0; // the QSOs that count and are no repeat
    int Points = 0;
    int Multis = 0;
};

// What one status of the check cost a checked log: its QSOs of that status, and the points they
// lost (what each would add but for its status, less what it adds; a repeat would add nothing).
struct TStatusTally {
    int Qsos = 0;
    int Lost = 0;
};

// A log's score.
struct TLogScore {
    std::vector<TQsoScore> Qsos;               // one for each QSO, in order, where kept
    std::map<std::string, TScoreTotals> Bands; // by band
    TScoreTotals Total;
    std::int64_t Score = 0; // points and multipliers combined by multi_operation
    std::array<TStatusTally, CheckStatusCount> ByStatus{}; // by TCheckStatus, where checked
};

// What a QSO is worth by the rules, whatever the check says of it: its points by the most
// specific scoring.qsos rule, and the multipliers it would bring where they are new.
// Calls and multipliers are numbered in the log, so that a tally compares numbers.
struct TQsoValue {
    static constexpr std::uint32_t NoProperty = UINT32_MAX;
    struct TMulti {
        // Its property, its rule's scope and its value, numbered; NoProperty for a multiplier
        // of no property.
        std::uint32_t Key = NoProperty;
        int Value = 0;
        int Bonus = 0;
    };
    int Points = 0;
    bool Placed = true;
    std::uint32_t CallKey = 0; // their call in the scope of qso_band_rule, numbered
    std::uint32_t BandKey = 0; // its band, numbered from 0 in the log in the order first seen
    std::vector<TMulti> Multis;
};

// Values each QSO of the log once, so that the log can be scored as logged and as checked from
// the same values; where asked, multiValues gets the value of each multiplier's number, for
// showing what a QSO brought.
std::vector<TQsoValue> ValueQsos(const TContestRules& rules, const TScoredStation& station,
                                 std::span<const TScoredQso> qsos, const TScoreLookup& lookup,
                                 std::vector<std::string>* multiValues = nullptr);

// Scores the valued QSOs: repeats by qso_band_rule, multipliers by scoring.multis and, where
// checked, each status of the check by its cost in the checking section (without one: a QSO
// whose partner sent no log counts, any other status removes it); unchecked, every QSO counts.
// Each QSO's score is kept where asked, else only the sums.
TLogScore TallyLog(const TContestRules& rules, std::span<const TScoredQso> qsos,
                   std::span<const TQsoValue> values, bool checked, bool eachQso);

// Both of the above: the log scored with its QSOs' statuses.
TLogScore ScoreLog(const TContestRules& rules, const TScoredStation& station,
                   std::span<const TScoredQso> qsos, const TScoreLookup& lookup);

// The score of points and multipliers combined as the rules say.
std::int64_t CombinedScore(const TContestRules& rules, int points, int multis);

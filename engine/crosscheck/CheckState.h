// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CrossCheck.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

// The check's work in progress, shared by its steps. A QSO still open is one that takes part in
// matching and has not matched yet: its status is NotInLog and it has no other QSO.
class TCheckState {
public:
    // The steps work on up to jobs threads.
    TCheckState(const TCheckInput& input, const TCheckOptions& options, std::size_t jobs);

    const TCheckInput& Input;
    const TCheckOptions& Options;
    const std::size_t Jobs;
    TCheckResult Result;
    // For each QSO, the checked log of its partner's base call for its band; NoId when the partner
    // sent none.
    std::vector<std::uint32_t> PartnerLog;

    const TQso& Qso(std::uint32_t q) const { return Input.Qsos()[q]; }
    TQsoVerdict& Verdict(std::uint32_t q) { return Result.Qsos[q]; }
    bool IsOpen(std::uint32_t q) const {
        return Result.Qsos[q].Status == TQsoStatus::NotInLog && Result.Qsos[q].Other == NoId;
    }
    // The checked log of a base call's station for the band; NoId when it sent none.
    std::uint32_t LogOfStation(std::uint32_t base, std::uint16_t band) const;
    // What must agree for two QSOs to match besides the band: the mode group, or a mode outside
    // the groups as written; nothing with --any-mode.
    std::uint32_t ModeClass(const TQso& qso) const { return ModeClasses[qso.Mode]; }
    // The same whatever --any-mode says: repeats are told apart by mode group always.
    std::uint32_t ModeGroupClass(const TQso& qso) const { return GroupClasses[qso.Mode]; }
    // Whether the QSO may match another: its band, and its mode unless --any-mode, is a text
    // the input tells apart from the others.
    bool Matchable(const TQso& qso) const {
        return qso.Band != OtherText && (Options.AnyMode || qso.Mode != OtherText);
    }
    // The minutes the log's whole clock is corrected by: 0 unless it was found off as a whole.
    std::int32_t WholeOffset(std::uint32_t log) const {
        return Result.Logs[log].WholeClock ? Result.Logs[log].Offset : 0;
    }
    // The QSO's time as the check compares it: corrected when its log's whole clock was.
    std::int32_t Time(std::uint32_t q) const { return Qso(q).Minute - WholeOffset(Qso(q).Log); }
    // Pairs the two QSOs: a and b match, or a is a busted copy of b's QSO.
    void Pair(std::uint32_t a, std::uint32_t b, TQsoStatus aStatus, std::uint8_t flags);
    // How many stations name the base call, as a partner on a readable line of a checked log or
    // as a checked log's own call, on any band, up to one more than RealStationLogs. A log with
    // no call is a station of its own.
    std::size_t StationsNaming(std::uint32_t base) const { return Namings[base]; }

private:
    // The checked logs: a Cabrillo log by its station's call id, an EDI log by station and band
    // (StationBand).
    std::vector<std::uint32_t> EveryBandLogs;
    std::unordered_map<std::uint64_t, std::uint32_t> BandLogs;
    std::vector<std::uint32_t> ModeClasses;  // by mode id
    std::vector<std::uint32_t> GroupClasses; // likewise
    std::vector<std::uint8_t> Namings;       // by call id
    void CountNamings();
};

// How many logs of stations other than one's own must name a call (as a partner, or as the log's
// own call, on any band) for it to be taken as a station on the air: a QSO logged with such a call
// is paired as a miscopy of another station's only where the exchanges agree.
inline constexpr std::size_t RealStationLogs = 2;

// How many edits a miscopied call may be from the real partner's.
inline constexpr std::size_t MostBustEdits = 2;

// How far apart two times are, in minutes, at most the most an unsigned 32 bits hold: two times
// of QSOs thousands of years apart differ by more than an int holds.
inline std::uint32_t MinutesApart(std::int64_t a, std::int64_t b) {
    return static_cast<std::uint32_t>(
        std::min<std::int64_t>(a > b ? a - b : b - a, std::numeric_limits<std::uint32_t>::max()));
}

// How many of its partner's QSOs one QSO looks at, at most. Real logs have a few with one station
// on a band and mode; a log made to hold thousands must not make the check's time grow with their
// square.
inline constexpr std::size_t MostLookedAt = 256;

// A pair that may be made, and how good it is: lower ranks first, then the QSO that comes first
// in the listing (its log, then its line), then the other.
struct TCandidate {
    std::uint32_t A = 0;
    std::uint32_t B = 0;
    std::uint32_t Rank = 0;
};

// Sorts the candidates best first.
void SortBestFirst(std::vector<TCandidate>& candidates);

// Sorts the candidates best first and keeps those that can be taken in that order, each QSO in
// one pair at most.
void TakeBestFirst(std::vector<TCandidate>& candidates);

// Pairs the candidates best first, each QSO in one pair at most, by pair(candidate): the
// candidates of open QSOs, which a pair closes.
template <class Pair>
void PairBestFirst(TCheckState& state, std::vector<TCandidate>& candidates, Pair&& pair) {
    SortBestFirst(candidates);
    for (const TCandidate& c : candidates) {
        if (state.IsOpen(c.A) && state.IsOpen(c.B)) {
            pair(c);
        }
    }
}

// The open QSOs whose partner sent a log, grouped by that log, each group in the input's order.
class TCallers {
public:
    explicit TCallers(const TCheckState& state);
    std::span<std::uint32_t> Of(std::uint32_t log) {
        return std::span(Qsos).subspan(Starts[log], Starts[log + 1] - Starts[log]);
    }
    std::span<const std::uint32_t> Of(std::uint32_t log) const {
        return std::span(Qsos).subspan(Starts[log], Starts[log + 1] - Starts[log]);
    }

private:
    std::vector<std::uint32_t> Starts; // where each log's group starts, and the end
    std::vector<std::uint32_t> Qsos;
};

// The open QSOs of the checked logs whose partner sent a log, by their log, their partner's log,
// band, mode class and logged time: where a QSO's counterpart is looked for. A log's times keep
// their order when its whole clock is put right, so logged times do for every log. Each log's
// entries are sorted apart, among its own QSOs, which lie together in memory.
class TPartnerIndex {
public:
    explicit TPartnerIndex(const TCheckState& state);
    // Calls found(q) for every open QSO of the log with the partner's log, on the band and mode
    // class of like, whose compared time is within the window of the time.
    template <class Found>
    void ForEach(std::uint32_t log, std::uint32_t partner, const TQso& like, std::int32_t time,
                 Found&& found) const {
        const std::int32_t window = State.Options.WindowMinutes;
        const std::int32_t shift = State.WholeOffset(log);
        ForEachInGroup(log, partner, like, time - window + shift, [&](std::uint32_t q) {
            if (State.Qso(q).Minute > time + window + shift) {
                return false;
            }
            if (State.IsOpen(q)) {
                found(q);
            }
            return true;
        });
    }
    // Calls more(q) for every QSO of the index (open or no longer) of the log with the partner's
    // log, on the band and mode class of like, logged at the minute given or later, in time
    // order, while it returns true, and for MostLookedAt of them at most.
    template <class More>
    void ForEachInGroup(std::uint32_t log, std::uint32_t partner, const TQso& like,
                        std::int32_t from, More&& more) const;

private:
    // An entry holds its partner's log, so that finding the partner's few QSOs among the log's
    // looks up no others.
    struct TEntry {
        std::uint32_t Partner = 0;
        std::uint32_t Qso = 0;
    };
    // Where an entry stands among those of one partner: band, mode class and logged time.
    using TPlace = std::tuple<std::uint32_t, std::uint32_t, std::int32_t>;
    TPlace PlaceOf(std::uint32_t q) const {
        const TQso& qso = State.Qso(q);
        return {qso.Band, State.ModeClass(qso), qso.Minute};
    }

    const TCheckState& State;
    std::vector<TEntry> Entries;
    std::vector<std::uint32_t> LogStarts; // where each log's entries start, and the end
};

template <class More>
void TPartnerIndex::ForEachInGroup(std::uint32_t log, std::uint32_t partner, const TQso& like,
                                   std::int32_t from, More&& more) const {
    const auto begin = Entries.begin() + LogStarts[log];
    const auto end = Entries.begin() + LogStarts[log + 1];
    const std::uint32_t mode = State.ModeClass(like);
    const TPlace first{like.Band, mode, from};
    auto at = std::lower_bound(begin, end, first, [&](const TEntry& entry, const TPlace& place) {
        return entry.Partner != partner ? entry.Partner < partner : PlaceOf(entry.Qso) < place;
    });
    for (std::size_t looked = 0; at != end && looked < MostLookedAt; ++at, ++looked) {
        if (at->Partner != partner) {
            return;
        }
        const auto [band, atMode, minute] = PlaceOf(at->Qso);
        if (band != like.Band || atMode != mode) {
            return;
        }
        if (!more(at->Qso)) {
            return;
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckInput.h"
#include "CheckOptions.h"
#include "CheckVerdicts.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

// The check's work in progress, shared by its steps. A QSO still open is one that takes part in
// matching and has not matched yet.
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
    bool IsOpen(std::uint32_t q) const { return Result.Qsos[q].Status == TQsoStatus::Open; }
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

// How far apart two times are, in minutes, at most the most an unsigned 32 bits hold: two times
// of QSOs thousands of years apart differ by more than an int holds.
inline std::uint32_t MinutesApart(std::int64_t a, std::int64_t b) {
    return static_cast<std::uint32_t>(
        std::min<std::int64_t>(a > b ? a - b : b - a, std::numeric_limits<std::uint32_t>::max()));
}

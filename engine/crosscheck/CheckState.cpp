// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckState.h"

#include "BandMode.h"
#include "ParallelTasks.h"

#include <limits>
#include <numeric>
#include <tuple>
#include <utility>

namespace {

// Whether two logs of one station stand for each other on some band: a Cabrillo log is its
// station's log for every band, an EDI log for its own band only (never a band past those the
// input tells apart).
bool ShareABand(const TCheckLog& a, const TCheckLog& b) {
    return a.Band == EveryBand || b.Band == EveryBand || (a.Band == b.Band && a.Band != OtherText);
}

std::uint64_t StationBand(std::uint32_t station, std::uint16_t band) {
    return (std::uint64_t{station} << 16) | band;
}

} // namespace

TCheckState::TCheckState(const TCheckInput& input, const TCheckOptions& options, std::size_t jobs)
    : Input(input), Options(options), Jobs(jobs) {
    const auto& logs = input.Logs();
    Result.Logs.resize(logs.size());
    Result.Qsos.resize(input.Qsos().size());
    // The last log of a station for a band is checked, and every earlier one it shares a band with
    // is not, unless it has not a single readable QSO line and such an earlier one has: an empty
    // resent file does not hide the log before it. A log not checked stands aside for the log
    // that took its place, or that it could not.
    std::vector<std::uint8_t> readable(logs.size());
    RunInPieces(logs.size(), jobs, [&](std::size_t first, std::size_t last) {
        for (std::size_t log = first; log < last; ++log) {
            const auto qsos = input.Qsos().subspan(logs[log].First, logs[log].Count);
            readable[log] = std::any_of(qsos.begin(), qsos.end(),
                                        [](const TQso& qso) { return qso.Readable(); });
        }
    });
    std::vector<std::uint32_t> standsAsideFor(logs.size(), NoId);
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> checkedOfStation;
    for (std::uint32_t log = 0; log < logs.size(); ++log) {
        const std::uint32_t station = logs[log].Station;
        // A log with no call at all is checked on its own: no QSO can match it.
        if (station == NoId) {
            Result.Logs[log].Checked = true;
            continue;
        }
        std::vector<std::uint32_t>& checked = checkedOfStation[logs[log].Station];
        const auto readableEarlier =
            std::find_if(checked.rbegin(), checked.rend(), [&](auto other) {
                return readable[other] && ShareABand(logs[other], logs[log]);
            });
        if (!readable[log] && readableEarlier != checked.rend()) {
            standsAsideFor[log] = *readableEarlier;
            continue;
        }
        std::erase_if(checked, [&](std::uint32_t other) {
            if (!ShareABand(logs[other], logs[log])) {
                return false;
            }
            standsAsideFor[other] = log;
            return true;
        });
        checked.push_back(log);
    }
    EveryBandLogs.assign(input.CallCount(), NoId);
    for (const auto& [station, checked] : checkedOfStation) {
        for (const std::uint32_t log : checked) {
            Result.Logs[log].Checked = true;
            if (logs[log].Band == EveryBand) {
                EveryBandLogs[station] = log;
            } else if (logs[log].Band != OtherText) {
                BandLogs.emplace(StationBand(station, logs[log].Band), log);
            }
        }
    }
    for (std::uint32_t log = 0; log < logs.size(); ++log) {
        if (Result.Logs[log].Checked) {
            continue;
        }
        // The checked log at the end of the places taken: each step is to a log checked then.
        std::uint32_t checked = standsAsideFor[log];
        while (!Result.Logs[checked].Checked) {
            checked = standsAsideFor[checked];
        }
        Result.UncheckedCopies.emplace_back(checked, log);
    }
    std::sort(Result.UncheckedCopies.begin(), Result.UncheckedCopies.end());
    for (std::size_t mode = 0; mode < input.ModeCount(); ++mode) {
        const TModeGroup group = ModeGroupOf(input.Mode(static_cast<std::uint16_t>(mode)));
        GroupClasses.push_back(group == TModeGroup::Other ? 4 + static_cast<std::uint32_t>(mode)
                                                          : static_cast<std::uint32_t>(group));
        ModeClasses.push_back(options.AnyMode ? 0 : GroupClasses.back());
    }
    CountNamings();
    PartnerLog.resize(input.Qsos().size(), NoId);
    RunInPieces(input.Qsos().size(), jobs, [&](std::size_t first, std::size_t last) {
        for (std::size_t q = first; q < last; ++q) {
            const TQso& qso = input.Qsos()[q];
            if (qso.Readable()) {
                PartnerLog[q] = LogOfStation(input.BaseOf(qso.Partner), qso.Band);
            }
        }
    });
}

void TCheckState::CountNamings() {
    const auto& logs = Input.Logs();
    const auto station = [&](std::uint32_t log) {
        return logs[log].Station != NoId ? std::uint64_t{logs[log].Station}
                                         : (std::uint64_t{1} << 32) | log;
    };
    // A station's logs one after another, so that the last station that named a call tells
    // whether this one names it again.
    std::vector<std::uint32_t> order(logs.size());
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return station(a) < station(b); });
    constexpr std::uint64_t Nobody = std::numeric_limits<std::uint64_t>::max();
    std::vector<std::uint64_t> lastNaming(Input.CallCount(), Nobody);
    Namings.assign(Input.CallCount(), 0);
    const auto name = [&](std::uint32_t base, std::uint64_t naming) {
        if (lastNaming[base] != naming) {
            lastNaming[base] = naming;
            Namings[base] = static_cast<std::uint8_t>(
                std::min<std::size_t>(Namings[base] + std::size_t{1}, RealStationLogs + 1));
        }
    };
    for (const std::uint32_t log : order) {
        if (!Result.Logs[log].Checked) {
            continue;
        }
        const std::uint64_t naming = station(log);
        if (logs[log].Station != NoId) {
            name(logs[log].Station, naming);
        }
        for (std::uint32_t q = logs[log].First; q < logs[log].First + logs[log].Count; ++q) {
            if (Qso(q).Readable()) {
                name(Input.BaseOf(Qso(q).Partner), naming);
            }
        }
    }
}

std::uint32_t TCheckState::LogOfStation(std::uint32_t base, std::uint16_t band) const {
    if (EveryBandLogs[base] != NoId || BandLogs.empty()) {
        return EveryBandLogs[base];
    }
    const auto found = BandLogs.find(StationBand(base, band));
    return found == BandLogs.end() ? NoId : found->second;
}

void TCheckState::Pair(std::uint32_t a, std::uint32_t b, TQsoStatus aStatus, std::uint8_t flags) {
    Result.Qsos[a].Status = aStatus;
    Result.Qsos[a].Other = b;
    Result.Qsos[a].Flags |= flags;
    Result.Qsos[b].Status = TQsoStatus::Confirmed;
    Result.Qsos[b].Other = a;
    Result.Qsos[b].Flags |= flags;
}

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

void SortBestFirst(std::vector<TCandidate>& candidates) {
    // QSO indexes follow the listing and the lines, so the smaller index is the QSO that comes
    // first.
    const auto key = [](const TCandidate& c) {
        return std::tuple(c.Rank, std::min(c.A, c.B), std::max(c.A, c.B));
    };
    std::sort(candidates.begin(), candidates.end(),
              [&](const TCandidate& x, const TCandidate& y) { return key(x) < key(y); });
}

void TakeBestFirst(std::vector<TCandidate>& candidates) {
    SortBestFirst(candidates);
    // The QSOs taken part in, numbered among themselves where they are few: a mark for each QSO
    // of the folder would cost its whole size for every log's few candidates.
    // The folder's many candidates: a mark for each QSO up to the last named.
    std::uint32_t last = 0;
    for (const TCandidate& c : candidates) {
        last = std::max({last, c.A, c.B});
    }
    std::vector<std::uint32_t> qsos;
    const bool dense = last / 8 < candidates.size();
    if (!dense) {
        qsos.reserve(candidates.size() * 2);
        for (const TCandidate& c : candidates) {
            qsos.push_back(c.A);
            qsos.push_back(c.B);
        }
        std::sort(qsos.begin(), qsos.end());
        qsos.erase(std::unique(qsos.begin(), qsos.end()), qsos.end());
    }
    const auto number = [&](std::uint32_t q) {
        return dense ? std::size_t{q}
                     : static_cast<std::size_t>(std::lower_bound(qsos.begin(), qsos.end(), q) -
                                                qsos.begin());
    };
    std::vector<bool> taken(dense ? std::size_t{last} + 1 : qsos.size());
    std::size_t kept = 0;
    for (const TCandidate& c : candidates) {
        const std::size_t a = number(c.A);
        const std::size_t b = number(c.B);
        if (taken[a] || taken[b]) {
            continue;
        }
        taken[a] = true;
        taken[b] = true;
        candidates[kept++] = c;
    }
    candidates.resize(kept);
}

TPartnerIndex::TPartnerIndex(const TCheckState& state) : State(state) {
    const auto& logs = state.Input.Logs();
    const auto indexed = [&](std::uint32_t q) {
        return state.IsOpen(q) && state.PartnerLog[q] != NoId && state.Matchable(state.Qso(q));
    };
    LogStarts.assign(logs.size() + 1, 0);
    RunInPieces(logs.size(), state.Jobs, [&](std::size_t first, std::size_t last) {
        for (std::size_t log = first; log < last; ++log) {
            const TCheckLog& checked = logs[log];
            for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
                LogStarts[log + 1] += indexed(q) ? 1U : 0U;
            }
        }
    });
    std::partial_sum(LogStarts.begin(), LogStarts.end(), LogStarts.begin());
    Entries.resize(LogStarts.back());
    RunInPieces(logs.size(), state.Jobs, [&](std::size_t first, std::size_t last) {
        for (std::size_t log = first; log < last; ++log) {
            const TCheckLog& checked = logs[log];
            auto at = Entries.begin() + LogStarts[log];
            for (std::uint32_t q = checked.First; q < checked.First + checked.Count; ++q) {
                if (indexed(q)) {
                    *at++ = {state.PartnerLog[q], q};
                }
            }
            std::sort(Entries.begin() + LogStarts[log], at, [&](const TEntry& a, const TEntry& b) {
                if (a.Partner != b.Partner) {
                    return a.Partner < b.Partner;
                }
                return std::tuple_cat(PlaceOf(a.Qso), std::tuple(a.Qso)) <
                       std::tuple_cat(PlaceOf(b.Qso), std::tuple(b.Qso));
            });
        }
    });
}

TCallers::TCallers(const TCheckState& state) {
    const std::span<const std::uint32_t> partners = state.PartnerLog;
    const std::size_t logs = state.Input.Logs().size();
    const auto calls = [&](std::uint32_t q) {
        return partners[q] != NoId && state.IsOpen(q) && state.Matchable(state.Qso(q));
    };
    // A count of each log's callers in each part of the QSOs, so that each part's thread puts its
    // own in place: one part a thread, as the counts take room for every log.
    const std::size_t parts = std::clamp<std::size_t>(partners.size() / 65536, 1, state.Jobs);
    const auto partStart = [&](std::size_t part) {
        return static_cast<std::uint32_t>(partners.size() * part / parts);
    };
    std::vector<std::uint32_t> places(parts * logs, 0);
    RunParallel(parts, parts, [&](std::size_t part) {
        for (std::uint32_t q = partStart(part); q < partStart(part + 1); ++q) {
            if (calls(q)) {
                ++places[part * logs + partners[q]];
            }
        }
    });
    Starts.resize(logs + 1);
    std::uint32_t next = 0;
    for (std::size_t log = 0; log < logs; ++log) {
        Starts[log] = next;
        for (std::size_t part = 0; part < parts; ++part) {
            next += std::exchange(places[part * logs + log], next);
        }
    }
    Starts[logs] = next;
    Qsos.resize(next);
    RunParallel(parts, parts, [&](std::size_t part) {
        for (std::uint32_t q = partStart(part); q < partStart(part + 1); ++q) {
            if (calls(q)) {
                Qsos[places[part * logs + partners[q]]++] = q;
            }
        }
    });
}

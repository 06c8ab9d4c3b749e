// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckState.h"

#include "BandMode.h"
#include "ParallelTasks.h"

#include <numeric>
#include <tuple>

TCheckState::TCheckState(const TCheckInput& input, const TCheckOptions& options, std::size_t jobs)
    : Input(input), Options(options), Jobs(jobs) {
    const auto& logs = input.Logs();
    Result.Logs.resize(logs.size());
    Result.Qsos.resize(input.Qsos().size());
    // The last log of a call is checked; a log without a single readable QSO line only when the
    // call has no other, so that an empty resent file does not hide the log before it.
    StationLogs.resize(input.CallCount(), NoId);
    std::vector<bool> readable(input.CallCount());
    for (std::uint32_t log = 0; log < logs.size(); ++log) {
        const std::uint32_t station = logs[log].Station;
        // A log with no call at all is checked on its own: no QSO can match it.
        if (station == NoId) {
            Result.Logs[log].Checked = true;
            continue;
        }
        const auto qsos = std::span(input.Qsos()).subspan(logs[log].First, logs[log].Count);
        const bool anyReadable =
            std::any_of(qsos.begin(), qsos.end(), [](const TQso& qso) { return qso.Readable(); });
        if (StationLogs[station] == NoId || anyReadable || !readable[station]) {
            StationLogs[station] = log;
        }
        readable[station] = readable[station] || anyReadable;
    }
    for (std::uint32_t log = 0; log < logs.size(); ++log) {
        if (logs[log].Station != NoId && StationLogs[logs[log].Station] == log) {
            Result.Logs[log].Checked = true;
        }
    }
    for (std::uint32_t log = 0; log < logs.size(); ++log) {
        if (!Result.Logs[log].Checked) {
            Result.UncheckedCopies.emplace_back(StationLogs[logs[log].Station], log);
        }
    }
    std::sort(Result.UncheckedCopies.begin(), Result.UncheckedCopies.end());
    for (std::size_t mode = 0; mode < input.ModeCount(); ++mode) {
        const TModeGroup group = ModeGroupOf(input.Mode(static_cast<std::uint16_t>(mode)));
        GroupClasses.push_back(group == TModeGroup::Other ? 4 + static_cast<std::uint32_t>(mode)
                                                          : static_cast<std::uint32_t>(group));
        ModeClasses.push_back(options.AnyMode ? 0 : GroupClasses.back());
    }
    PartnerLog.resize(input.Qsos().size(), NoId);
    RunInPieces(input.Qsos().size(), jobs, [&](std::size_t first, std::size_t last) {
        for (std::size_t q = first; q < last; ++q) {
            const TQso& qso = input.Qsos()[q];
            if (qso.Readable()) {
                PartnerLog[q] = LogOfStation(input.BaseOf(qso.Partner));
            }
        }
    });
}

void TCheckState::Pair(std::uint32_t a, std::uint32_t b, TQsoStatus aStatus, std::uint8_t flags) {
    Result.Qsos[a].Status = aStatus;
    Result.Qsos[a].Other = b;
    Result.Qsos[a].Flags |= flags;
    Result.Qsos[b].Status = TQsoStatus::Confirmed;
    Result.Qsos[b].Other = a;
    Result.Qsos[b].Flags |= flags;
}

void TakeBestFirst(std::vector<TCandidate>& candidates) {
    // QSO indexes follow the listing and the lines, so the smaller index is the QSO that comes
    // first.
    const auto key = [](const TCandidate& c) {
        return std::tuple(c.Rank, std::min(c.A, c.B), std::max(c.A, c.B));
    };
    std::sort(candidates.begin(), candidates.end(),
              [&](const TCandidate& x, const TCandidate& y) { return key(x) < key(y); });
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
        return state.IsOpen(q) && state.PartnerLog[q] != NoId;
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

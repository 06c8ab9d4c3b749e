// SPDX-License-Identifier: GPL-3.0-or-later

#include "Callers.h"

#include "ParallelTasks.h"

#include <algorithm>
#include <utility>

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

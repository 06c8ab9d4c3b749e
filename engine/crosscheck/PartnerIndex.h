// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckState.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

// How many of its partner's QSOs one QSO looks at, at most. Real logs have a few with one station
// on a band and mode; a log made to hold thousands must not make the check's time grow with their
// square.
inline constexpr std::size_t MostLookedAt = 256;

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

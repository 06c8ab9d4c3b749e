// SPDX-License-Identifier: GPL-3.0-or-later

#include "BestFirst.h"

#include <algorithm>
#include <tuple>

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

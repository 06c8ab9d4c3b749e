// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RunProgress.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// A progress display for tests: what a run told it, and a hook for the moment between the
// folder's listing and the reading of its logs.
class TRecordingProgress : public TRunProgress {
public:
    void Begin(const std::vector<bool>& entryIsLog) override;
    void Reach(std::size_t entry) override { Positions.push_back(entry); }

    // The entries the run walks; none until it starts reading.
    std::optional<std::size_t> Maximum;
    std::vector<std::size_t> Positions;
    // Called as the run starts reading: a test changes the folder here, after the listing.
    std::function<void()> BeforeReading;
};

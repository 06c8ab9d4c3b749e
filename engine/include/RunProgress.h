// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <vector>

// What a run tells a progress display: the folder's entries it walks, then how far it has got.
// Both calls come on the caller's thread; either does nothing unless a front end shows progress.
class TRunProgress {
public:
    virtual ~TRunProgress() = default;

    // The folder is listed and the reading starts: its entries in reading order, which of them
    // are logs. Their count is the progress's maximum.
    virtual void Begin(const std::vector<bool>& entryIsLog) { (void)entryIsLog; }
    // The run is at the entry (0 first): the entries before it are read.
    virtual void Reach(std::size_t entry) { (void)entry; }
};

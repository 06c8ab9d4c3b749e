// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <vector>

// What a run tells a progress display: the folder's entries it walks, then how far it has got, and
// with the QSO check, how far the check has got. Begin and Reach come on the caller's thread; the
// check's steps may come on several of the run's threads at once. Each does nothing unless a front
// end shows progress.
class TRunProgress {
public:
    virtual ~TRunProgress() = default;

    // The folder is listed and the reading starts: its entries in reading order, which of them
    // are logs. Their count is the progress's maximum.
    virtual void Begin(const std::vector<bool>& entryIsLog) { (void)entryIsLog; }
    // The run is at the entry (0 first): the entries before it are read.
    virtual void Reach(std::size_t entry) { (void)entry; }
    // Every log is read and the check starts: the count of its steps (the check of the QSOs, then
    // each log's report), which CheckStep then tells one by one, in no set order.
    virtual void BeginCheck(std::size_t steps) { (void)steps; }
    virtual void CheckStep() {}
};

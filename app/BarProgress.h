// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RunProgress.h"

#include <atomic>
#include <cstddef>
#include <functional>

// A run's progress on a window's bar: through the reading, then again through the check. Told on
// the run's threads, it has the view draw the bar only when its filled part grows by a pixel, so
// that a run over thousands of logs does not flood the window with values.
class TBarProgress : public TRunProgress {
public:
    // The bar's width in pixels as the run starts; what the view does, on the run's threads, when
    // the bar starts again from 0 with a new maximum, and when it moves to a value (the view
    // never moves it back: the check's steps may come out of order). Values above INT_MAX are
    // given as INT_MAX.
    TBarProgress(int pixels, std::function<void(int maximum)> restarted,
                 std::function<void(int value)> moved);

    void Begin(const std::vector<bool>& entryIsLog) override { Restart(entryIsLog.size()); }
    void Reach(std::size_t entry) override { Move(entry); }
    void BeginCheck(std::size_t steps) override { Restart(steps); }
    void CheckStep() override { Move(++Done); }

private:
    void Restart(std::size_t maximum);
    // Steps of the check may come on several threads at once, and their values out of order.
    void Move(std::size_t value);

    const double Pixels;
    const std::function<void(int)> Restarted;
    const std::function<void(int)> Moved;
    std::atomic<std::size_t> Maximum = 0;
    std::atomic<std::size_t> Done = 0;
    std::atomic<long long> ShownStep = -1; // the last position drawn, in pixels of the bar
};

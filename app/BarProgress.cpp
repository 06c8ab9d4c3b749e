// SPDX-License-Identifier: GPL-3.0-or-later

#include "BarProgress.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Turns counts of finished work into whole-pixel bar positions and passes a value on only when its
// pixel differs from the last one.
int ClampedToInt(std::size_t value) {
    return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

} // namespace

TBarProgress::TBarProgress(int pixels, std::function<void(int maximum)> restarted,
                           std::function<void(int value)> moved)
    : Pixels(std::max(pixels, 1)), Restarted(std::move(restarted)), Moved(std::move(moved)) {}

void TBarProgress::Restart(std::size_t maximum) {
    Maximum = maximum;
    Done = 0;
    ShownStep = -1;
    Restarted(ClampedToInt(maximum));
}

void TBarProgress::Move(std::size_t value) {
    const std::size_t maximum = Maximum;
    // On a 200-pixel bar with a maximum of 1000, values 6 to 9 all give step 1.
    const long long step = maximum == 0
                               ? 0
                               : static_cast<long long>(static_cast<double>(value) /
                                                        static_cast<double>(maximum) * Pixels);
    // The exchange is atomic, so of several threads bringing the same new step one draws it.
    if (ShownStep.exchange(step) != step) {
        Moved(ClampedToInt(value));
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "Timing.h"

#include <algorithm>
#include <chrono>

// Times steps and reduces each one's runs to a median, which a single slow run hardly moves.
// Median sorts its own copy and needs at least one value, so repeats must be 1 or more; {4, 1, 3,
// 2} gives 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::vector<double> MedianSeconds(int repeats, const std::vector<std::function<void()>>& steps,
                                  const std::function<void(std::size_t step)>& before) {
    using TClock = std::chrono::steady_clock;
    std::vector<std::vector<double>> seconds(steps.size());
    for (int i = 0; i < repeats; ++i) {
        // Taking turns spreads a slow spell of the machine over all steps instead of charging it
        // to one.
        for (std::size_t step = 0; step < steps.size(); ++step) {
            before(step);
            const auto start = TClock::now();
            steps[step]();
            seconds[step].push_back(std::chrono::duration<double>(TClock::now() - start).count());
        }
    }
    std::vector<double> medians;
    for (const std::vector<double>& each : seconds) {
        medians.push_back(Median(each));
    }
    return medians;
}

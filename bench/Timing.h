// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// The middle value; the mean of the two middle ones when the count is even.
double Median(std::vector<double> values);

// Runs the steps by turns, the given number of times, each timed on its own; before each step,
// untimed, what is to be done before it (given the step's index). The median seconds of each step,
// in the steps' order.
std::vector<double> MedianSeconds(
    int repeats, const std::vector<std::function<void()>>& steps,
    const std::function<void(std::size_t step)>& before = [](std::size_t) {});

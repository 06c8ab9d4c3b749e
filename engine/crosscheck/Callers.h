// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckState.h"

#include <cstdint>
#include <span>
#include <vector>

// The open QSOs whose partner sent a log, grouped by that log, each group in the input's order.
class TCallers {
public:
    explicit TCallers(const TCheckState& state);
    std::span<std::uint32_t> Of(std::uint32_t log) {
        return std::span(Qsos).subspan(Starts[log], Starts[log + 1] - Starts[log]);
    }
    std::span<const std::uint32_t> Of(std::uint32_t log) const {
        return std::span(Qsos).subspan(Starts[log], Starts[log + 1] - Starts[log]);
    }

private:
    std::vector<std::uint32_t> Starts; // where each log's group starts, and the end
    std::vector<std::uint32_t> Qsos;
};

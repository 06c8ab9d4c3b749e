// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

// The parts one after another, the separator between each two.
std::string Joined(const std::vector<std::string>& parts, std::string_view separator);

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <functional>
#include <system_error>

// Symbolic links followed at most, as Linux follows them before it says there are too many.
inline constexpr int MaxLinkHops = 40;

// Follows the name's symbolic links one at a time (a relative link from the folder it stands
// in), to the first name that is no link, which need not exist; stops early at a name for which
// stopAt holds. Returns the name it stopped at; sets the reason when a link cannot be read or
// there are more than MaxLinkHops of them.
std::filesystem::path
FollowLinks(std::filesystem::path name, std::error_code& reason,
            const std::function<bool(const std::filesystem::path&)>& stopAt = {});

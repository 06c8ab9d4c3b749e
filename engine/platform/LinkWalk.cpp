// SPDX-License-Identifier: GPL-3.0-or-later

#include "LinkWalk.h"

// Walks a chain of symbolic links by hand, one hop a turn, offering each name to stopAt before
// looking whether it is a link.
std::filesystem::path FollowLinks(std::filesystem::path name, std::error_code& reason,
                                  const std::function<bool(const std::filesystem::path&)>& stopAt) {
    reason.clear();
    for (int hop = 0;; ++hop) {
        if (stopAt && stopAt(name)) {
            return name;
        }
        std::error_code ignored;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(name, ignored))) {
            return name;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(name, reason);
        if (reason) {
            return name;
        }
        // At this point hop links have been followed, so the 41st is refused; a circle of links
        // ends here.
        if (hop == MaxLinkHops) {
            reason = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return name;
        }
        // An absolute next replaces the whole left side.
        name = name.parent_path() / next;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "Joined.h"

// The separator goes before each part but the first, so none trails; empty parts keep theirs.
std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i != 0) {
            text += separator;
        }
        text += parts[i];
    }
    return text;
}

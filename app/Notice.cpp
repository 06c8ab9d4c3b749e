// SPDX-License-Identifier: GPL-3.0-or-later

#include "Notice.h"

#include "CompletionMessage.h"

#include <algorithm>

// Cuts a notice's details to the lines a box has room for, giving up the last of them to a count
// of the rest.
std::string DetailsShown(const TNotice& notice, std::size_t lines) {
    const std::string& details = notice.Details;
    const std::size_t count =
        details.empty() ? 0 : static_cast<std::size_t>(std::ranges::count(details, '\n')) + 1;
    if (count <= lines) {
        return details;
    }
    // The last line of the room says what is left out.
    const std::size_t shown = std::max<std::size_t>(lines, 1) - 1;
    std::size_t end = 0;
    for (std::size_t line = 0; line < shown; ++line) {
        // A newline is always found, as shown is less than count.
        end = details.find('\n', end) + 1;
    }
    std::string text = details.substr(0, end);
    text += "… i " + CountedWord(count - shown, "dalsza uwaga", "dalsze uwagi", "dalszych uwag");
    if (!notice.DetailsKeptIn.empty()) {
        text += " (wszystkie " + notice.DetailsKeptIn + ")";
    }
    return text + ".";
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "TableLookup.h"

#include <cctype>

namespace {

// Looks up country, prefix and distance for scoring tests in two maps that the test fills
// beforehand. Input is folded to upper case but the keys are compared as stored, so a lower-case
// key would never match.
std::string Upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

} // namespace

std::optional<TCallPlace> TTableLookup::Place(std::string_view call) const {
    const std::string upper = Upper(call);
    // Longest first, so the most specific entry wins: with SP and SP5 both listed, sp5abc tries
    // SP5ABC, SP5AB and SP5A, then stops at SP5.
    for (std::size_t length = upper.size(); length > 0; --length) {
        const auto found = Prefixes.find(std::string_view(upper).substr(0, length));
        if (found != Prefixes.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

std::string TTableLookup::WpxPrefix(std::string_view call) const {
    const std::string upper = Upper(call);
    std::size_t end = 0;
    // Digits that open the call belong to the prefix: 2Q0ABC passes 2, then Q, then 0, giving 2Q0.
    while (end < upper.size() && std::isalpha(static_cast<unsigned char>(upper[end])) == 0) {
        ++end;
    }
    while (end < upper.size() && std::isalpha(static_cast<unsigned char>(upper[end])) != 0) {
        ++end;
    }
    const std::size_t letters = end;
    while (end < upper.size() && std::isdigit(static_cast<unsigned char>(upper[end])) != 0) {
        ++end;
    }
    return end == letters ? upper.substr(0, end) + "0" : upper.substr(0, end);
}

std::optional<double> TTableLookup::DistanceKm(std::string_view from, std::string_view to) const {
    if (from.empty() || to.empty()) {
        return std::nullopt;
    }
    if (Upper(from) == Upper(to)) {
        return 0.0;
    }
    // The map's key is an ordered pair, so the reverse is tried too; if both are listed, the one
    // as asked wins.
    for (const auto& key : {std::pair(Upper(from), Upper(to)), std::pair(Upper(to), Upper(from))}) {
        if (const auto found = Distances.find(key); found != Distances.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

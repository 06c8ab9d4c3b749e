// SPDX-License-Identifier: GPL-3.0-or-later

#include "WpxPrefix.h"

#include "PortableCall.h"

#include <algorithm>

namespace {

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EndsInDigit(std::string_view text) {
    return !text.empty() && text.back() >= '0' && text.back() <= '9';
}

} // namespace

std::string WpxPrefix(std::string_view call) {
    std::string upper(call);
    // Upper-cased before the split, so every part taken from the call is upper case already.
    std::transform(upper.begin(), upper.end(), upper.begin(), Upper);
    const TPortableCall parts = SplitPortableCall(upper);
    std::string prefix;
    // A designator wins over a call area digit when the call has both.
    if (!parts.Designator.empty()) {
        prefix = PrefixPart(parts.Designator);
    } else if (parts.AreaDigit != 0 && !parts.Home.empty()) {
        // The home prefix loses its own digits before the signed one is added: "Q1AA/3" goes from
        // "Q1" to "Q" to "Q3".
        prefix = PrefixLetters(PrefixPart(parts.Home));
        prefix += parts.AreaDigit;
    } else {
        prefix = PrefixPart(parts.Home);
    }
    // An empty prefix stays empty rather than becoming "0".
    if (!prefix.empty() && !EndsInDigit(prefix)) {
        prefix += '0';
    }
    return prefix;
}

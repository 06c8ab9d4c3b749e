// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/WpxPrefix.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>

namespace {

// Checks WpxPrefix against tables of calls and the prefixes they should give. Each test hands its
// rows to one helper, which traces the call so that a failure names its row and the rest still
// run.
struct TPrefixCase {
    std::string_view Call;
    std::string_view Prefix;
};

void ExpectPrefixes(std::span<const TPrefixCase> cases) {
    for (const TPrefixCase& c : cases) {
        SCOPED_TRACE(c.Call);
        EXPECT_EQ(WpxPrefix(c.Call), c.Prefix);
    }
}

} // namespace

TEST(WpxPrefix, TheLettersAndDigitsUpToTheCallAreasLast) {
    // Digits after the first letters that follow them are ignored: Q2EQ0A gives Q2. Without a
    // digit, the first two letters take a 0, so QEFTJW gives QE0.
    const TPrefixCase cases[] = {
        {"Q1AA", "Q1"},    {"QD8AB", "QD8"},   {"QG19ABC", "QG19"},   {"Q2EQ0A", "Q2"},
        {"2Q0ABC", "2Q0"}, {"3QA0XX", "3QA0"}, {"QY1000A", "QY1000"}, {"q1aa", "Q1"},
        {"Q1AA1", "Q1"},   {"QEFTJW", "QE0"},  {"Q", "Q0"},           {"", ""},
    };
    ExpectPrefixes(cases);
}

TEST(WpxPrefix, PortableDesignatorsAndAreas) {
    // A lone digit replaces the whole number: QG19ABC/5 gives QG5, not QG15.
    const TPrefixCase cases[] = {
        {"Q1AA/P", "Q1"},     {"Q1AA/M", "Q1"},     {"Q1AA/MM", "Q1"},   {"Q1AA/AM", "Q1"},
        {"Q1AA/QRP", "Q1"},   {"Q1AA/A", "Q1"},     {"Q1AA/E", "Q1"},    {"Q1AA/J", "Q1"},
        {"Q1AA/3", "Q3"},     {"QG19ABC/5", "QG5"}, {"QEFTJW/7", "QE7"}, {"DL/Q1AA", "DL0"},
        {"Q1AA/DL", "DL0"},   {"F/Q1AA", "F0"},     {"Q1AA/KH9", "KH9"}, {"QH6QQ/W8", "W8"},
        {"VP2E/Q1AA", "VP2"}, {"SP/Q1AA/P", "SP0"}, {"Q1AA/P/3", "Q3"},  {"Q1AA/", "Q1"},
        {"sp/q1aa", "SP0"},
    };
    ExpectPrefixes(cases);
}

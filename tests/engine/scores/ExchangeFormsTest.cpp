// SPDX-License-Identifier: GPL-3.0-or-later

#include "QsoProperties.h"
#include "RulesFile.h"
#include "TableLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Whether a received field, upper-cased, is taken by a built-in property of that name.
bool Takes(const std::string& property, const std::string& value) {
    // The property is the only name in the only field of the exchange, so the value is either
    // taken by that property or left out; no other form can claim it.
    const TContestRules rules =
        ParseRules("identifier: Q-FORMS\nexchange:\n  - fields: [[" + property + "]]\n", "q.yaml");
    // Nothing is put into the lookup, so each form in the table below has to be recognised without
    // a prefix or a distance from it.
    const TTableLookup lookup;
    const auto received = ReceivedExchange(rules, {}, {}, "Q1AA", {value}, lookup);
    // Only the presence of the name is checked, not the text stored under it, so a change in how a
    // taken value is written down does not show here.
    return received.contains(property);
}

// The form has to cover the value from its first character to its last: "59A" begins like a good
// report and "PL190" like the good region PL19, and both are refused.
TEST(ExchangeForms, BuiltInPropertiesTakeTheirFormsWhole) {
    struct TCase {
        const char* Property;
        const char* Value;
        bool Taken;
    };
    // Refused values stand next to accepted ones that differ by little, so that a form made looser
    // or tighter fails a row. In a locator the first pair of letters ends at R, hence no JS82, and
    // the third pair at X, hence no JO82LY; JO82L and JO82LJ4 stop in the middle of a pair.
    const TCase cases[] = {
        {"rst", "599", true},
        {"rst", "59", true},
        {"rst", "5999", true},
        {"rst", "5", false},
        {"rst", "609", false},
        {"rst", "509", false},
        {"rst", "59A", false},
        {"serial", "001", true},
        {"serial", "", false},
        {"serial", "1A", false},
        {"nm", "nm", true},
        {"nm", "NMM", false},
        {"callsign", "Q1AA", true},
        {"callsign", "q1aa/p", true},
        {"callsign", "DL/Q1AA/P", true},
        {"callsign", "4Q1A", true},
        {"callsign", "QAA", false},
        {"callsign", "Q1AA/", false},
        {"callsign", "Q11", false},
        {"callsign", "A/B/Q1AA", false},
        {"name", "JAN", true},
        {"name", "JAN2", false},
        {"power", "100W", true},
        {"power", "", false},
        {"generic_text", "KRK", true},
        {"generic_text", "K1", true},
        {"generic_text", "1K", false},
        {"continent", "EU", true},
        {"continent", "EUR", false},
        {"continent", "E", false},
        {"pa_province", "ZH", true},
        {"pa_province", "ZZ", false},
        {"eu_region", "PL19", true},
        {"eu_region", "AT00", false},
        {"eu_region", "ES10", false},
        {"eu_region", "ES11", true},
        {"eu_region", "SE20", false},
        {"eu_region", "SE29", true},
        {"eu_region", "LX01", true},
        {"eu_region", "LX02", false},
        {"eu_region", "PL190", false},
        {"locator", "JO82", true},
        {"locator", "JO82LJ", true},
        {"locator", "JO82LJ45", true},
        {"locator", "JS82", false},
        {"locator", "JO82LY", false},
        {"locator", "JO82L", false},
        {"locator", "JO82LJ4", false},
        {"state_province", "ON", true},
        {"state_province", "WY", true},
        {"state_province", "XX", false},
    };
    for (const TCase& c : cases) {
        // The property and the value are printed with a failure because the compared values are
        // bare booleans and would not tell which row went wrong.
        EXPECT_EQ(Takes(c.Property, c.Value), c.Taken) << c.Property << " " << c.Value;
    }
}

} // namespace

// A run reads the QSOs' exchanges only for rules that ask for a property the exchange gives.
TEST(ExchangeForms, RulesUseTheReceivedExchangeOnlyForWhatItGives) {
    struct TCase {
        const char* Scoring;
        bool Uses;
    };
    // The rows that expect false need only the QSO itself or the other station's call. The two
    // areas share one expression and differ in their source alone: their_call needs no exchange,
    // while serial is a received field.
    const TCase cases[] = {
        {"  qsos:\n    - {value: 1}\n", false},
        {"  multis:\n    - {property: dxcc_entity, value: 1}\n", false},
        {"  multis:\n    - {property: wpx_prefix, value: 1}\n", false},
        {"  multis:\n    - {property: area, value: 1}\n", false},
        {"  multis:\n    - {property: member, value: 1}\n", false},
        // A zone is the one sent where there is one; a distance is to the locator sent.
        {"  multis:\n    - {property: cq_zone, value: 1}\n", true},
        {"  qsos:\n    - {value_of_property: distance}\n", true},
        {"  multis:\n    - {property: province, value: 1}\n", true},
        {"  multis:\n    - {property: sent_area, value: 1}\n", true},
        {"  qsos:\n    - {property_constraints: [{name: serial, min: 1}], value: 2}\n", true},
    };
    for (const TCase& c : cases) {
        // All the properties are defined for each row, used or not, so the answer has to follow
        // from what the scoring asks for and not from what the rules merely define.
        const std::string properties =
            "properties:\n"
            "  - {name: province, values: [K, W]}\n"
            "  - {name: member, member_of: q-club}\n"
            "  - {name: area, source: their_call, expression: '(\\d)'}\n"
            "  - {name: sent_area, source: serial, expression: '(\\d)'}\n";
        // Each row's text starts with two spaces, which places it under this key; without them the
        // YAML would put it at the top level.
        const std::string scoring = std::string("scoring:\n") + c.Scoring;
        // The second field may hold either a serial or a province, so a property counts as given
        // by the exchange even when it is one of several choices for its field.
        const TContestRules rules =
            ParseRules("identifier: Q-USES\n" + properties +
                           "exchange:\n  - fields: [[rst], [serial, province]]\n" + scoring,
                       "q.yaml");
        EXPECT_EQ(UsesReceivedExchange(rules), c.Uses) << c.Scoring;
        // Without an exchange in the rules there is nothing to read.
        EXPECT_FALSE(UsesReceivedExchange(
            ParseRules("identifier: Q-USES\n" + properties + scoring, "q.yaml")))
            << c.Scoring;
    }
}

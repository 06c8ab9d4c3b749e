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
    const TContestRules rules =
        ParseRules("identifier: Q-FORMS\nexchange:\n  - fields: [[" + property + "]]\n", "q.yaml");
    const TTableLookup lookup;
    const auto received = ReceivedExchange(rules, {}, {}, "Q1AA", {value}, lookup);
    return received.contains(property);
}

TEST(ExchangeForms, BuiltInPropertiesTakeTheirFormsWhole) {
    struct TCase {
        const char* Property;
        const char* Value;
        bool Taken;
    };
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
        EXPECT_EQ(Takes(c.Property, c.Value), c.Taken) << c.Property << " " << c.Value;
    }
}

} // namespace

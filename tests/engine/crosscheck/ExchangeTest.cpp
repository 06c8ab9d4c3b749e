// SPDX-License-Identifier: GPL-3.0-or-later

#include "crosscheck/Exchange.h"
#include "crosscheck/QsoLine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// The check's prints and a report's tokens judge alike, and the report names what differs.
TEST(Exchange, PrintsAndTokensAgreeAndTheDifferenceIsNamed) {
    struct TCase {
        std::string_view Sent;
        std::string_view Received;
        std::string_view SentDiffers; // "" where they agree
        std::string_view ReceivedDiffers;
    };
    const TCase cases[] = {
        {"599 028", "599 028", "", ""},
        {"599 028", "599 28", "", ""},
        {"599 018", "599 028", "018", "028"},
        {"59 001 kr", "57 1 KR", "59", "57"},
        {"59 001 KR", "57 002 KR", "59 001", "57 002"},
        // Numbers past what a field holds as itself, and a field of the rest.
        {"599 65540", "599 065540", "", ""},
        {"599 65540", "599 32772", "65540", "32772"},
        {"599 1 A 72 CT", "599 1 A 72 CT", "", ""},
        {"599 1 A 72 CT", "599 1 A 72 CA", "72 CT", "72 CA"},
        // What one side did not log.
        {"HELGA NTC 88", "HELGA 88", "", ""},
        {"599 001", "", "", ""},
        {"", "599 001", "", ""},
        {"HELGA NTC 88", "HELGA 89", "HELGA NTC 88", "HELGA 89"},
        {"599 1 A 72 CT", "599 1 72 CT", "599 1 A 72 CT", "599 1 72 CT"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Sent) + " / " + std::string(c.Received));
        std::vector<std::string_view> sent;
        std::vector<std::string_view> received;
        AppendTokens(c.Sent, sent);
        AppendTokens(c.Received, received);
        const bool agree = c.SentDiffers.empty();
        EXPECT_EQ(ExchangesAgree(ExchangePrint(sent), ExchangePrint(received)), agree);
        const TExchangeDifference difference = ExchangeDifference(sent, received);
        EXPECT_EQ(difference.Sent, c.SentDiffers);
        EXPECT_EQ(difference.Received, c.ReceivedDiffers);
    }
}

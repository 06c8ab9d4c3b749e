// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/Locator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

TEST(Locator, CentresOfSquaresAndSubsquares) {
    const std::optional<TGeoPoint> subsquare = LocatorCentre("JO55WW");
    ASSERT_TRUE(subsquare);
    EXPECT_DOUBLE_EQ(subsquare->Latitude, 55.9375);
    EXPECT_DOUBLE_EQ(subsquare->Longitude, 11.875);
    const std::optional<TGeoPoint> square = LocatorCentre("jo91");
    ASSERT_TRUE(square);
    EXPECT_DOUBLE_EQ(square->Latitude, 51.5);
    EXPECT_DOUBLE_EQ(square->Longitude, 19);
    const std::optional<TGeoPoint> southWest = LocatorCentre("AA00AA");
    ASSERT_TRUE(southWest);
    EXPECT_DOUBLE_EQ(southWest->Latitude, -90 + 1.0 / 48);
    EXPECT_DOUBLE_EQ(southWest->Longitude, -180 + 1.0 / 24);
}

// The kilometres rounded up; the second and third pairs lie on one meridian, so their distance
// is the radius times the latitudes' difference: 6371.291 km x 1 degree = 111.20 km, x 179
// degrees = 19904.80 km (a radius of 6371 km would give 19903.89).
TEST(Locator, DistancePointsAreWholeKilometresRoundedUp) {
    struct TCase {
        std::string_view From;
        std::string_view To;
        int Points;
    };
    const TCase cases[] = {
        {"JO55WW", "JO65FR", 44}, {"JO00AA", "JO01AA", 112}, {"JA00AA", "JR09AA", 19905},
        {"JO55WW", "jo55ww", 1},  {"JO91", "JO91", 1},       {"JO55WW12", "JO65FR", 44},
        {"JO55WW", "JO55WX", 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.From) + " " + std::string(c.To));
        EXPECT_EQ(DistancePoints(c.From, c.To), c.Points);
        EXPECT_EQ(DistancePoints(c.To, c.From), c.Points);
    }
    EXPECT_NEAR(*LocatorDistance("JO55WW", "JO65FR"), 43.17, 0.005);
}

TEST(Locator, TextThatIsNoLocatorHasNoDistance) {
    for (const std::string_view text :
         {"", "JO5", "JO55W", "JS55", "JO5A", "JO55WY", "JO55WW1", "JO55WW1A", "JO55WWAA"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LocatorCentre(text));
        EXPECT_EQ(DistancePoints(text, "JO65FR"), std::nullopt);
        EXPECT_EQ(DistancePoints("JO65FR", text), std::nullopt);
    }
}

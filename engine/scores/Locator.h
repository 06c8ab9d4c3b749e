// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string_view>

// A point on the earth, in degrees: north and east positive.
struct TGeoPoint {
    double Latitude = 0;
    double Longitude = 0;
};

// The centre of a Maidenhead locator of 4 or 6 characters (any letter case): "JO55WW" is
// 55.9375 N, 11.875 E. One of 8 characters counts as its first six: a contest's distances are
// those of the 6-character squares, whichever side logged the finer one. Nothing for any other
// text.
std::optional<TGeoPoint> LocatorCentre(std::string_view locator);

// The great-circle distance in km between the two locators' centres, on a sphere of radius
// 6371.291 km (111.2 km a degree); nothing when either is no locator.
std::optional<double> LocatorDistance(std::string_view from, std::string_view to);

// A QSO's kilometre points: its distance in whole kilometres rounded up, 1 for a QSO within one
// square; nothing when either is no locator.
std::optional<int> DistancePoints(std::string_view from, std::string_view to);

// SPDX-License-Identifier: GPL-3.0-or-later

#include "Locator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double EarthRadius = 6371.291;

// The place of the character in the range, or -1 when it is outside it (letters in any case).
int PlaceIn(char c, char first, char last) {
    if (first >= 'A' && c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    return c >= first && c <= last ? c - first : -1;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

} // namespace

std::optional<TGeoPoint> LocatorCentre(std::string_view locator) {
    if (locator.size() == 8) {
        if (PlaceIn(locator[6], '0', '9') < 0 || PlaceIn(locator[7], '0', '9') < 0) {
            return std::nullopt;
        }
        locator = locator.substr(0, 6);
    }
    if (locator.size() != 4 && locator.size() != 6) {
        return std::nullopt;
    }
    const int fieldLongitude = PlaceIn(locator[0], 'A', 'R');
    const int fieldLatitude = PlaceIn(locator[1], 'A', 'R');
    const int squareLongitude = PlaceIn(locator[2], '0', '9');
    const int squareLatitude = PlaceIn(locator[3], '0', '9');
    if (fieldLongitude < 0 || fieldLatitude < 0 || squareLongitude < 0 || squareLatitude < 0) {
        return std::nullopt;
    }
    // A field is 20 by 10 degrees, a square 2 by 1, a subsquare a 24th of a square each way.
    TGeoPoint corner{.Latitude = fieldLatitude * 10.0 + squareLatitude - 90,
                     .Longitude = fieldLongitude * 20.0 + squareLongitude * 2.0 - 180};
    if (locator.size() == 4) {
        return TGeoPoint{.Latitude = corner.Latitude + 0.5, .Longitude = corner.Longitude + 1};
    }
    const int subLongitude = PlaceIn(locator[4], 'A', 'X');
    const int subLatitude = PlaceIn(locator[5], 'A', 'X');
    if (subLongitude < 0 || subLatitude < 0) {
        return std::nullopt;
    }
    return TGeoPoint{.Latitude = corner.Latitude + (subLatitude + 0.5) / 24,
                     .Longitude = corner.Longitude + (subLongitude + 0.5) * 2 / 24};
}

std::optional<double> LocatorDistance(std::string_view from, std::string_view to) {
    const std::optional<TGeoPoint> a = LocatorCentre(from);
    const std::optional<TGeoPoint> b = LocatorCentre(to);
    if (!a || !b) {
        return std::nullopt;
    }
    // The spherical law of cosines, as the VHF rules write it; rounding may take the cosine a
    // hair past 1.
    const double cosine = std::sin(Radians(a->Latitude)) * std::sin(Radians(b->Latitude)) +
                          std::cos(Radians(a->Latitude)) * std::cos(Radians(b->Latitude)) *
                              std::cos(Radians(a->Longitude - b->Longitude));
    return EarthRadius * std::acos(std::clamp(cosine, -1.0, 1.0));
}

std::optional<int> DistancePoints(std::string_view from, std::string_view to) {
    const std::optional<double> distance = LocatorDistance(from, to);
    if (!distance) {
        return std::nullopt;
    }
    return std::max(1, static_cast<int>(std::ceil(*distance)));
}

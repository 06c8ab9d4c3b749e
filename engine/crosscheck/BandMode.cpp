// SPDX-License-Identifier: GPL-3.0-or-later

#include "BandMode.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// A band: its name, the frequencies it spans in kHz (none for a band known only by its code), and
// the code a Cabrillo log gives it in place of a frequency.
struct TBand {
    std::string_view Name;
    double Lowest;
    double Highest;
    std::string_view Code;
};

constexpr std::array<TBand, 25> Bands = {{
    {"160m", 1800, 2000, ""},
    {"80m", 3500, 4000, ""},
    {"60m", 5060, 5450, ""},
    {"40m", 7000, 7300, ""},
    {"30m", 10100, 10150, ""},
    {"20m", 14000, 14350, ""},
    {"17m", 18068, 18168, ""},
    {"15m", 21000, 21450, ""},
    {"12m", 24890, 24990, ""},
    {"10m", 28000, 29700, ""},
    {"6m", 50000, 54000, "50"},
    {"4m", 69900, 70500, "70"},
    {"2m", 144000, 148000, "144"},
    {"222", 222000, 225000, "222"},
    {"70cm", 420000, 450000, "432"},
    {"902", 902000, 928000, "902"},
    {"23cm", 1240000, 1300000, "1.2G"},
    {"2.3G", 2300000, 2450000, "2.3G"},
    {"3.4G", 0, 0, "3.4G"},
    {"5.7G", 0, 0, "5.7G"},
    {"10G", 0, 0, "10G"},
    {"24G", 0, 0, "24G"},
    {"47G", 0, 0, "47G"},
    {"75G", 0, 0, "75G"},
    {"LIGHT", 0, 0, "LIGHT"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char c = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
        if (c != b[i]) {
            return false;
        }
    }
    return true;
}

// The frequency's value in kHz: digits with at most one decimal point or comma; negative when
// the text is no such number.
double Kilohertz(std::string_view text) {
    double value = 0;
    double scale = 0;
    bool digits = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0) {
                value = value * 10 + (c - '0');
            } else {
                value += (c - '0') * scale;
                scale /= 10;
            }
        } else if ((c == '.' || c == ',') && scale == 0) {
            scale = 0.1;
        } else {
            return -1;
        }
    }
    return digits ? value : -1;
}

} // namespace

std::uint16_t KnownBand(std::string_view frequency) {
    while (frequency.size() > 1 && frequency.front() == '0') {
        frequency.remove_prefix(1);
    }
    for (std::size_t i = 0; i < Bands.size(); ++i) {
        if (!Bands[i].Code.empty() && SameIgnoringCase(frequency, Bands[i].Code)) {
            return static_cast<std::uint16_t>(i + 1);
        }
    }
    const double kilohertz = Kilohertz(frequency);
    for (std::size_t i = 0; i < Bands.size(); ++i) {
        if (Bands[i].Highest > 0 && kilohertz >= Bands[i].Lowest && kilohertz <= Bands[i].Highest) {
            return static_cast<std::uint16_t>(i + 1);
        }
    }
    return 0;
}

std::size_t KnownBandCount() {
    return Bands.size();
}

std::string_view KnownBandName(std::uint16_t band) {
    return Bands.at(band - std::size_t{1}).Name;
}

TModeGroup ModeGroupOf(std::string_view mode) {
    constexpr std::string_view Phone[] = {"PH", "SSB", "USB", "LSB", "AM", "FM"};
    constexpr std::string_view Digital[] = {"RY", "RTTY", "DG", "FT8", "FT4", "PSK"};
    if (mode == "CW") {
        return TModeGroup::Cw;
    }
    if (std::find(std::begin(Phone), std::end(Phone), mode) != std::end(Phone)) {
        return TModeGroup::Phone;
    }
    if (std::find(std::begin(Digital), std::end(Digital), mode) != std::end(Digital)) {
        return TModeGroup::Digital;
    }
    return TModeGroup::Other;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "BandMode.h"

#include "TextHelpers.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>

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
        if (UpperAscii(a[i]) != UpperAscii(b[i])) {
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

// The band whose range holds the frequency in kHz; 0 for none.
std::uint16_t BandOfKilohertz(double kilohertz) {
    for (std::size_t i = 0; i < Bands.size(); ++i) {
        if (Bands[i].Highest > 0 && kilohertz >= Bands[i].Lowest && kilohertz <= Bands[i].Highest) {
            return static_cast<std::uint16_t>(i + 1);
        }
    }
    return 0;
}

// The band of the name or code, letter case ignored; 0 for none.
std::uint16_t BandNamed(std::string_view name) {
    for (std::size_t i = 0; i < Bands.size(); ++i) {
        if (SameIgnoringCase(name, Bands[i].Name) ||
            (!Bands[i].Code.empty() && SameIgnoringCase(name, Bands[i].Code))) {
            return static_cast<std::uint16_t>(i + 1);
        }
    }
    return 0;
}

// Bands as EDI logs name them by a figure of their own ("1,2 GHz", "3,4 GHz", "76 GHz"), and the
// microwave bands that Cabrillo logs know only by their codes by a frequency in them, in kHz.
struct TMicrowaveBand {
    std::uint64_t Lowest;
    std::uint64_t Highest;
    std::string_view Code;
};
constexpr TMicrowaveBand MicrowaveBands[] = {
    {1200000, 1200000, "1.2G"},  {3300000, 3500000, "3.4G"},  {5650000, 5925000, "5.7G"},
    {10000000, 10500000, "10G"}, {24000000, 24250000, "24G"}, {47000000, 47200000, "47G"},
    {75500000, 81000000, "75G"},
};

// The value in kHz of a number of MHz, or of GHz when it ends "GHZ": digits with at most one
// decimal point or comma. Empty when the text is no such number.
std::optional<std::uint64_t> EdiKilohertz(std::string_view text) {
    std::uint64_t scale = 1000;
    if (text.ends_with("GHZ")) {
        text.remove_suffix(3);
        scale = 1000000;
    }
    std::uint64_t value = 0;
    bool digits = false;
    bool point = false;
    for (const char c : text) {
        if ((c == '.' || c == ',') && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && value < 1000000000) {
            digits = true;
            // Past the point, each digit is a tenth of the one before: kHz below one are dropped.
            if (!point) {
                value = value * 10 + static_cast<std::uint64_t>(c - '0');
            } else if (scale >= 10) {
                scale /= 10;
                value = value * 10 + static_cast<std::uint64_t>(c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    return value * scale;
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
    return BandOfKilohertz(Kilohertz(frequency));
}

std::uint16_t EdiBand(std::string_view key) {
    if (const std::uint16_t named = BandNamed(key); named != 0) {
        return named;
    }
    const std::optional<std::uint64_t> kilohertz = EdiKilohertz(key);
    if (!kilohertz) {
        return 0;
    }
    if (const std::uint16_t band = BandOfKilohertz(static_cast<double>(*kilohertz)); band != 0) {
        return band;
    }
    for (const TMicrowaveBand& band : MicrowaveBands) {
        if (*kilohertz >= band.Lowest && *kilohertz <= band.Highest) {
            return BandNamed(band.Code);
        }
    }
    return 0;
}

std::string_view EdiMode(std::string_view code) {
    constexpr std::pair<std::string_view, std::string_view> Modes[] = {
        {"1", "SSB"}, {"2", "CW"}, {"5", "AM"}, {"6", "FM"}, {"7", "RTTY"},
    };
    for (const auto& [number, mode] : Modes) {
        if (code == number) {
            return mode;
        }
    }
    return code;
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

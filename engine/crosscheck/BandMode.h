// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The band of a QSO line's frequency field: one of the amateur bands, numbered from 1, or 0 when
// the field names none, so that it is compared as written.
std::uint16_t KnownBand(std::string_view frequency);

// The band of an EDI log's band key (EdiBandKey: "144", "432", "1,3GHZ", "10GHZ"), numbered as
// KnownBand numbers it: a band's name ("2M", "70CM"), or a frequency in MHz, or in GHz where it
// says so; microwave bands also by the figure EDI logs give them. 0 when it names no band.
std::uint16_t EdiBand(std::string_view key);

// The mode an EDI record's mode code stands for: "1" SSB, "2" CW, "5" AM, "6" FM, "7" RTTY; any
// other code as written.
std::string_view EdiMode(std::string_view code);

// How many bands KnownBand can name; their numbers run from 1 to this.
std::size_t KnownBandCount();

// The name of a band KnownBand named: "20m", "70cm", "2.3G".
std::string_view KnownBandName(std::uint16_t band);

// Modes compared as one: telegraphy, the voice modes, the digital ones; any other mode is its
// own group, compared as written.
enum class TModeGroup : std::uint8_t { Cw, Phone, Digital, Other };

// The group of the upper-cased mode.
TModeGroup ModeGroupOf(std::string_view mode);

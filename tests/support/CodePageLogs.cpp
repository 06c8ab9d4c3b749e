// SPDX-License-Identifier: GPL-3.0-or-later

#include "CodePageLogs.h"

// Makes sample logs as raw bytes, one for each of several encodings. LogOfLines joins the lines
// with CR LF, and the constants are built from it once, when the program starts. Letters outside
// ASCII are written as hex escapes, so the encoding of the source does not matter.
std::string LogOfLines(std::initializer_list<std::string_view> lines) {
    std::string log;
    for (const std::string_view line : lines) {
        log.append(line).append("\r\n");
    }
    return log;
}

// Literals are split where a letter that is also a hex digit follows an escape, or it would be
// taken into the number. A static object in another source file must not read these logs during
// its own setup, as they may not be built yet.
const std::string PolishLog = LogOfLines({
    "START-OF-LOG: 3.0",
    "CALLSIGN: Q1AA",
    "NAME: Grzegorz Brz\xEA"
    "czyszczykiewicz",
    "ADDRESS: ul. \xAF\xF3\xB3kiewskiego 5",
    "ADDRESS: 00-950 \xA3\xF3"
    "d\x9F",
    "QSO: 3500 CW 2026-12-05 1800 Q1AA 599 001 Q2BB 599 001",
    "END-OF-LOG:",
});
const std::string BulgarianLog = LogOfLines({
    "START-OF-LOG: 3.0",
    "CALLSIGN: Q7KD",
    "NAME: \xCA\xE0\xEB\xE8\xED \xC4\xE8\xEC\xE8\xF2\xF0\xEE\xE2",
    "ADDRESS: \xF3\xEB. \xC2\xE0\xF1\xE8\xEB \xCB\xE5\xE2\xF1\xEA\xE8 12",
    "ADDRESS: 1000 \xD1\xEE\xF4\xE8\xFF, \xC1\xFA\xEB\xE3\xE0\xF0\xE8\xFF",
    "QSO: 3500 CW 2026-12-05 1800 Q7KD 599 001 Q1AA 599 001",
    "END-OF-LOG:",
});
const std::string RussianLog = LogOfLines({
    "START-OF-LOG: 3.0",
    "CALLSIGN: Q8SI",
    "NAME: \xF3\xC5\xD2\xC7\xC5\xCA \xE9\xD7\xC1\xCE\xCF\xD7",
    "ADDRESS: \xD5\xCC. \xEC\xC5\xCE\xC9\xCE\xC1, \xC4. 5, \xCB\xD7. 17",
    "ADDRESS: 101000 \xED\xCF\xD3\xCB\xD7\xC1, \xF2\xCF\xD3\xD3\xC9\xD1",
    "QSO: 3500 CW 2026-12-05 1800 Q8SI 599 001 Q1AA 599 001",
    "END-OF-LOG:",
});
const std::string FrenchLog = LogOfLines({
    "START-OF-LOG: 3.0",
    "CALLSIGN: Q9HL",
    "NAME: H\xE9l\xE8ne Lef\xE8vre",
    "ADDRESS: 12 rue de l'\xC9glise",
    "ADDRESS: 25000 Besan\xE7on, France",
    "QSO: 3500 CW 2026-12-05 1800 Q9HL 599 001 Q1AA 599 001",
    "END-OF-LOG:",
});

std::string Utf16LittleEndian(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        // Each byte becomes a unit with a zero high byte, which is right for ASCII only.
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

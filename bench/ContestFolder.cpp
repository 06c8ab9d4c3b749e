// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContestFolder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A QSO between two stations: a and b are station numbers, the minute counts from the start.
struct TEvent {
    // A is drawn from the entrants alone; B may also be a station numbered Shape.Logs or above,
    // which sends no log.
    std::uint32_t A;
    std::uint32_t B;
    std::uint16_t Minute;
    // Band and Mode are indexes into BandKilohertz and Modes.
    std::uint8_t Band;
    std::uint8_t Mode;
};

constexpr int ContestMinutes = 240; // 07:00 to 10:59
constexpr std::array<int, 5> BandKilohertz = {3500, 7000, 14000, 21000, 28000};
constexpr std::array<const char*, 2> Modes = {"CW", "PH"};

// The last decimal digit becomes the call's digit, the rest three letters in base 26, lowest
// first: station 275 gives 5, then 27 = 1 + 1 * 26, so "Q5BBA". Calls are distinct for stations
// below 175,760 (10 * 26^3) and repeat from there.
std::string CallOf(std::uint32_t station) {
    std::string call(1, 'Q');
    call += std::to_string(station % 10);
    std::uint32_t rest = station / 10;
    for (int i = 0; i < 3; ++i) {
        call += static_cast<char>('A' + rest % 26);
        rest /= 26;
    }
    return call;
}

// A station of Poland (a call with the digit 5 in the country file below) sends its province's
// letter in place of the serial number, as in the SP DX Contest.
constexpr std::string_view Provinces = "BCDFGJKLMOPRSUWZ";

bool Polish(std::uint32_t station) {
    return station % 10 == 5;
}

// The last digit is 5 for every Polish station, so the digits before it choose the letter: 5 gives
// B, 15 gives C, and 165 comes round to B again.
char ProvinceOf(std::uint32_t station) {
    return Provinces[station / 10 % Provinces.size()];
}

// One side of a QSO as a station logs it.
struct TSide {
    std::uint32_t Event;
    std::uint32_t Serial; // the station's number for this QSO
};

// Holds the whole contest before writing any of it, because a line quotes the number its partner
// sent, known only once the partner's QSOs are sorted. Every draw comes from Random in one fixed
// sequence, so adding, removing or moving a draw changes all that follows for the same seed.
class TGenerator {
public:
    TGenerator(const TContestShape& shape, std::uint64_t seed)
        : Shape(shape), Random(seed), Stations(shape.Logs + shape.Logs / 5) {}

    // For one call per generator, as MakeEvents and NumberSides append to what is there. The
    // numbers need all events, and the logs need the numbers, so the order of the steps is fixed.
    TContestWritten Write(const std::filesystem::path& folder) {
        MakeEvents();
        NumberSides();
        std::filesystem::create_directories(folder);
        TContestWritten written;
        for (std::uint32_t station = 0; station < Shape.Logs; ++station) {
            WriteLog(folder, station, written);
        }
        return written;
    }

private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(Random) < p; }
    // A number from 0 to n - 1; the distribution includes both its bounds. n must be at least 1,
    // or n - 1 wraps around.
    std::uint32_t Below(std::size_t n) {
        return static_cast<std::uint32_t>(
            std::uniform_int_distribution<std::size_t>(0, n - 1)(Random));
    }

    void MakeEvents() {
        // Each event between two entrants is two lines, with another station one.
        const std::uint64_t lines = std::uint64_t{Shape.Logs} * Shape.QsoLinesPerLog;
        std::uint64_t made = 0;
        while (made < lines) {
            const std::uint32_t a = Below(Shape.Logs);
            std::uint32_t b = Below(Stations);
            // A station can't work itself; NumberSides also relies on A and B differing to tell
            // the two sides apart.
            if (b == a) {
                continue;
            }
            // The braces evaluate their draws from left to right, which keeps the sequence of
            // draws fixed.
            Events.push_back({a, b, static_cast<std::uint16_t>(Below(ContestMinutes)),
                              static_cast<std::uint8_t>(Below(BandKilohertz.size())),
                              static_cast<std::uint8_t>(Below(Modes.size()))});
            // A last event between two entrants may take the count one past the target.
            made += b < Shape.Logs ? 2 : 1;
        }
    }

    // Every station numbers its QSOs in time order.
    void NumberSides() {
        // Stations without a log are numbered too, since the entrants write down the numbers
        // received from them.
        Sides.resize(Stations);
        for (std::uint32_t e = 0; e < Events.size(); ++e) {
            Sides[Events[e].A].push_back({e, 0});
            Sides[Events[e].B].push_back({e, 0});
        }
        for (auto& sides : Sides) {
            // Stable, so that QSOs of the same minute keep the order of their events and the
            // numbering is the same for each run of a seed.
            std::stable_sort(sides.begin(), sides.end(), [&](const TSide& x, const TSide& y) {
                return Events[x.Event].Minute < Events[y.Event].Minute;
            });
            for (std::uint32_t i = 0; i < sides.size(); ++i) {
                sides[i].Serial = i + 1;
            }
        }
        Serials.resize(Events.size() * 2);
        for (std::uint32_t station = 0; station < Stations; ++station) {
            for (const TSide& side : Sides[station]) {
                // Event e has two slots: 2e for the number A sent, 2e + 1 for B's. QsoLine finds
                // both sides' numbers there without searching the partner's list.
                Serials[side.Event * 2 + (Events[side.Event].A == station ? 0 : 1)] = side.Serial;
            }
        }
    }

    std::string Miscopied(std::string call) {
        // Skips the Q and the digit, so a miscopied call keeps its country.
        const std::size_t at = 2 + Below(call.size() - 2);
        char c = static_cast<char>('A' + Below(26));
        // Drawing the letter already there would change nothing, so the next one is taken, with A
        // after Z.
        if (c == call[at]) {
            c = c == 'Z' ? 'A' : static_cast<char>(c + 1);
        }
        call[at] = c;
        return call;
    }

    // What the station sends as its number: its province, shifted by a miscopy.
    static std::string ExchangeOf(std::uint32_t station, std::uint32_t serial,
                                  std::uint32_t miscopied) {
        // Miscopied is 0 or 1 to 9, less than the 16 letters, so a shift always gives another
        // province: station 15 sends C, and shifted by 3 it reads G. For other stations the error
        // is already in the serial.
        if (Polish(station)) {
            return {
                Provinces[(Provinces.find(ProvinceOf(station)) + miscopied) % Provinces.size()]};
        }
        std::array<char, 12> text{};
        std::snprintf(text.data(), text.size(), "%03u", serial);
        return text.data();
    }

    std::string QsoLine(std::uint32_t station, const TEvent& event, std::uint32_t e, int minute,
                        const char* date) {
        const bool first = event.A == station;
        const std::uint32_t partner = first ? event.B : event.A;
        const std::uint32_t sent = Serials[e * 2 + (first ? 0 : 1)];
        // The partner's slot: what one side sent is what the other received.
        std::uint32_t received = Serials[e * 2 + (first ? 1 : 0)];
        std::string partnerCall = CallOf(partner);
        if (Chance(0.02)) {
            partnerCall = Miscopied(partnerCall);
        }
        if (Chance(0.01)) {
            received += 1 + Below(9);
        }
        const std::string sentText = ExchangeOf(station, sent, 0);
        // The difference from the true number is the size of the miscopy, which a Polish partner's
        // letter needs, as it doesn't show the serial.
        const std::string receivedText =
            ExchangeOf(partner, received, received - Serials[e * 2 + (first ? 1 : 0)]);
        if (Chance(0.10)) {
            minute +=
                Chance(0.5) ? 1 + static_cast<int>(Below(2)) : -1 - static_cast<int>(Below(2));
        }
        // Keeps the clock within one day of the contest's date, so that day below is -1, 0 or 1
        // and the three dates are enough.
        minute = std::clamp(minute, -24 * 60 + 1, 24 * 60 - 1);
        const int clock = 7 * 60 + minute;
        const int day = clock < 0 ? -1 : clock >= 24 * 60 ? 1 : 0;
        // Brings the time into 0 to 1439: a clock of -30 is day -1 and 1410, written 2330; a clock
        // of 1450 is day 1 and 10, written 0010.
        const int inDay = clock - day * 24 * 60;
        const char* dayText = day < 0 ? "2026-02-28" : day > 0 ? "2026-03-02" : date;
        std::array<char, 160> line{};
        // Drawn before the call, because the order in which a function's arguments are evaluated
        // isn't fixed and the frequency draws as well. The line is spoiled by an hour of 25.
        const bool unreadable = Chance(0.002);
        std::snprintf(line.data(), line.size(), "QSO: %d %s %s %02d%02d %s 599 %s %s 599 %s",
                      BandKilohertz[event.Band] + 10 + static_cast<int>(Below(40)),
                      Modes[event.Mode], dayText, unreadable ? 25 : inDay / 60, inDay % 60,
                      CallOf(station).c_str(), sentText.c_str(), partnerCall.c_str(),
                      receivedText.c_str());
        return line.data();
    }

    void WriteLog(const std::filesystem::path& folder, std::uint32_t station,
                  TContestWritten& written) {
        // Drawn once for each log, so that all its lines are off by the same hour.
        const int offset = Chance(0.01) ? (Chance(0.5) ? 60 : -60) : 0;
        const bool lastFifthDayBefore = Chance(0.005);
        const bool sentTwice = Chance(0.005);
        std::vector<std::string> lines;
        const auto& sides = Sides[station];
        for (std::size_t i = 0; i < sides.size(); ++i) {
            const std::uint32_t e = sides[i].Event;
            const TEvent& event = Events[e];
            const std::uint32_t partner = event.A == station ? event.B : event.A;
            // One side left out: only when the other side is in a log.
            if (partner < Shape.Logs && event.A == station && Chance(0.02)) {
                // Only A's side is ever dropped, so no QSO between two entrants vanishes from both
                // logs.
                continue;
            }
            // Counted over the station's sides, left-out ones included: of 10 sides, those with
            // index 8 and 9.
            const bool dayBefore = lastFifthDayBefore && i >= sides.size() * 4 / 5;
            lines.push_back(QsoLine(station, event, e, event.Minute + offset,
                                    dayBefore ? "2026-02-28" : "2026-03-01"));
            if (Chance(0.01)) {
                // The dupe is 5 to 29 minutes later and draws its own errors, so its call, number
                // or time may differ from the first line's. It stands right after that line, even
                // when later QSOs have earlier times.
                lines.push_back(QsoLine(station, event, e,
                                        event.Minute + offset + 5 + static_cast<int>(Below(25)),
                                        "2026-03-01"));
            }
        }
        const std::string call = CallOf(station);
        std::string lower = call;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
        if (sentTwice) {
            // Holds the first half of the finished lines, rounded down, exactly as the full log
            // repeats them: 2 of 5.
            WriteFile(folder / (lower + "-1.log"), call,
                      std::vector<std::string>(lines.begin(),
                                               lines.begin() +
                                                   static_cast<std::ptrdiff_t>(lines.size() / 2)),
                      written);
        }
        WriteFile(folder / (lower + ".log"), call, lines, written);
    }

    static void WriteFile(const std::filesystem::path& file, const std::string& call,
                          const std::vector<std::string>& lines, TContestWritten& written) {
        std::string text = "START-OF-LOG: 3.0\r\nCONTEST: QSO-PARTY\r\nCALLSIGN: " + call +
                           "\r\nCATEGORY-OPERATOR: SINGLE-OP\r\nNAME: Jan Testowy\r\n";
        for (const std::string& line : lines) {
            text += line;
            text += "\r\n";
        }
        text += "END-OF-LOG:\r\n";
        // Binary mode keeps the CR LF from being translated on any system.
        std::ofstream(file, std::ios::binary) << text;
        // A log sent twice adds the lines of both its files.
        written.QsoLines += lines.size();
        written.Bytes += text.size();
    }

    TContestShape Shape;
    std::mt19937_64 Random;
    std::size_t Stations;
    std::vector<TEvent> Events;
    // By station number, each list in time order after NumberSides.
    std::vector<std::vector<TSide>> Sides;
    std::vector<std::uint32_t> Serials;
};

// The country file of the contest's calls: each digit of Q a country, on five continents.
constexpr std::string_view CountryFile =
    "Q Land:                   05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    Q1;\n"
    "Czech Republic:           15:  28:  EU:   50.00:   -15.00:    -1.0:  OK:\n"
    "    Q2;\n"
    "Japan:                    25:  45:  AS:   36.40:  -138.38:    -9.0:  JA:\n"
    "    Q3;\n"
    "Brazil:                   11:  15:  SA:  -10.00:    53.00:     3.0:  PY:\n"
    "    Q4;\n"
    "Poland:                   15:  28:  EU:   52.28:   -18.67:    -1.0:  SP:\n"
    "    Q5;\n"
    "Australia:                30:  59:  OC:  -23.70:  -132.33:   -10.0:  VK:\n"
    "    Q6;\n"
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    Q7;\n"
    "South Africa:             38:  57:  AF:  -29.07:   -22.63:    -2.0:  ZS:\n"
    "    Q8;\n"
    "England:                  14:  27:  EU:   52.77:     1.47:     0.0:  G:\n"
    "    Q9,Q0;\n";

} // namespace

void WriteContestCountryFile(const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary) << CountryFile;
}

TContestWritten WriteContestFolder(const std::filesystem::path& folder, const TContestShape& shape,
                                   std::uint64_t seed) {
    return TGenerator(shape, seed).Write(folder);
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContestWithErrors.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

namespace {

// Makes a contest that comes out the same on every run: the true QSOs are drawn pair by pair,
// logSide writes each side's line with its errors, and the lines are then sorted and put into
// logs. All draws come from one generator with a fixed seed, so adding, dropping or moving a draw
// changes everything after it. The error kinds tied to one station go by its number: 5, 7, 13 and
// 20.
constexpr std::size_t Stations = 60;

std::string CallOf(std::size_t station) {
    // Station 13 is Q3BA. With 60 stations the third letter runs from A to F and the last is A, so
    // neither Q9ZA nor a call ending in B belongs to a station here.
    return std::string("Q") + static_cast<char>('0' + station % 10) +
           static_cast<char>('A' + station / 10) + "A";
}

std::string Hhmm(int minutes) {
    const auto two = [](int n) {
        return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
    };
    return two(minutes / 60) + two(minutes % 60);
}

// One side's line of a QSO, kept with its logged minute so that each log can be put in order.
struct TLine {
    // The sort key, in minutes of the day without the date.
    int Minute = 0;
    std::string Text;
};

} // namespace

std::vector<TTestLog> ContestWithErrors() {
    std::mt19937 random(25);
    // A plain remainder, because the standard fixes the numbers mt19937 gives but not those of its
    // distributions.
    const auto draw = [&](std::uint32_t below) { return static_cast<int>(random() % below); };
    const auto chance = [&](int percent) { return draw(100) < percent; };
    std::vector<std::vector<TLine>> lines(Stations);
    std::vector<int> serials(Stations, 0);
    const std::string bands[] = {"3510 CW", "7010 CW", "14010 PH", "21010 CW"};
    const auto logSide = [&](std::size_t own, const std::string& partner, int minute,
                             const std::string& band, const std::string& sent,
                             const std::string& received) {
        int logged = minute;
        if (chance(4)) {
            logged += 1 + draw(2);
        }
        std::string date = "2026-03-01";
        if (own == 5) {
            // Goes by the true minute, so a late copy does not move the boundary: 08:59 logged as
            // 09:01 keeps its date.
            logged += 60;
        } else if (own == 7 && minute >= 9 * 60) {
            date = "2026-02-28";
        }
        const std::string text = "QSO: " + band + " " + date + " " + Hhmm(logged) + " " +
                                 CallOf(own) + " 599 " + sent + " " + partner + " 599 " + received;
        lines[own].push_back({logged, text});
        if (own == 13 && chance(20)) {
            // The repeat has the same text, time included; the 5 minutes only place it further
            // down the log.
            lines[own].push_back({logged + 5, text});
        }
    };
    for (std::size_t a = 0; a < Stations; ++a) {
        for (std::size_t b = a + 1; b < Stations; ++b) {
            const int qsos = draw(3);
            for (int k = 0; k < qsos; ++k) {
                const int minute = 7 * 60 + draw(240);
                // k moves the band on by one, so two QSOs of a pair are on different bands and do
                // not repeat each other.
                const std::string& band = bands[(a + b + static_cast<std::size_t>(k)) % 4];
                // Numbers are taken before a side may be left out, so a missing line leaves a gap
                // in them.
                const std::string aSent = std::to_string(++serials[a]);
                const std::string bSent = std::to_string(++serials[b]);
                std::string aCopy = CallOf(b);
                if (chance(4)) {
                    aCopy.back() = 'B';
                }
                // A miscopied number gets a zero at its end: 12 becomes 120.
                const std::string bReceived = chance(3) ? aSent + "0" : aSent;
                if (!chance(3)) {
                    logSide(a, aCopy, minute, band, aSent, bSent);
                }
                if (!chance(3)) {
                    logSide(b, CallOf(a), minute, band, bSent, bReceived);
                }
            }
        }
        // Stations that sent no log: Q9ZA worked by many, the others by one each.
        std::string alone = "Q9Z";
        alone += std::to_string(a);
        for (const std::string& other : {std::string("Q9ZA"), alone}) {
            logSide(a, other, 8 * 60 + static_cast<int>(a), bands[0], std::to_string(++serials[a]),
                    "1");
        }
    }
    std::vector<TTestLog> logs;
    for (std::size_t station = 0; station < Stations; ++station) {
        // Stable, so lines of one minute keep the order they were made in, with any library.
        std::stable_sort(lines[station].begin(), lines[station].end(),
                         [](const TLine& x, const TLine& y) { return x.Minute < y.Minute; });
        TTestLog log{"q", CallOf(station), {}};
        log.File += std::to_string(100 + station);
        log.File += ".log";
        for (const TLine& line : lines[station]) {
            log.Lines.push_back(line.Text);
        }
        if (station == 20) {
            // Sent twice: the first file holds half the log.
            TTestLog first = log;
            // Goes in before the full log, as the last log of a call is the one checked.
            first.File = "q120-0.log";
            first.Lines.resize(first.Lines.size() / 2);
            logs.push_back(first);
        }
        logs.push_back(log);
    }
    return logs;
}

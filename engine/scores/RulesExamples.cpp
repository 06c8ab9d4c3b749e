// SPDX-License-Identifier: GPL-3.0-or-later

#include "RulesExamples.h"
#include "LogScore.h"
#include "ScoreText.h"

namespace {

// "punkty 3 zamiast 1" for each figure that differs, joined by commas.
void Compare(std::string& differs, std::string_view what, std::int64_t got, std::int64_t stated) {
    // Equal figures add nothing, so a string still empty after all the calls means that everything
    // agreed; CheckRulesExamples tests for just that.
    if (got == stated) {
        return;
    }
    differs += (differs.empty() ? "" : ", ") + std::string(what) + " " + std::to_string(got) +
               " zamiast " + std::to_string(stated);
}

// Band and mode are added only when the example states them, so a missing one leaves no double
// blank: "dl1abc" with band "40m" and no mode gives "DL1ABC 40m".
std::string QsoName(const TExampleQso& qso) {
    std::string name = UpperAscii(qso.TheirCall);
    for (const std::string* part : {&qso.Band, &qso.Mode}) {
        if (!part->empty()) {
            name += " " + *part;
        }
    }
    return name;
}

} // namespace

std::vector<TExampleFailure> CheckRulesExamples(const TContestRules& rules,
                                                const TScoreLookup& lookup) {
    std::vector<TExampleFailure> failures;
    for (std::size_t e = 0; e < rules.Examples.size(); ++e) {
        const TRulesExample& example = rules.Examples[e];
        const TScoredStation station{example.MyCall, example.MyContinent, example.MyCountry,
                                     example.GridLocator, example.MyExchange};
        std::vector<TScoredQso> qsos;
        for (const TExampleQso& qso : example.Qsos) {
            // The stated points, multipliers and repeat are left out of what is scored; they serve
            // only for the comparison below.
            qsos.push_back({qso.TheirCall,
                            qso.Band,
                            qso.Mode,
                            qso.TheirExchange,
                            qso.TheirContinent,
                            qso.TheirCountry,
                            {},
                            0});
        }
        const TLogScore score = ScoreLog(rules, station, qsos, lookup);
        // The stated QSO and its score are paired by index, which holds because qsos was filled in
        // the example's order and ScoreLog must return one entry for each QSO in that order.
        for (std::size_t q = 0; q < qsos.size(); ++q) {
            const TExampleQso& stated = example.Qsos[q];
            const TQsoScore& got = score.Qsos[q];
            std::string differs;
            Compare(differs, "punkty", got.Points, stated.Points);
            Compare(differs, "mnożniki", got.Multis, stated.Multis);
            if (got.Duplicate != stated.Duplicate) {
                // The first operand is made a std::string because two plain literals cannot be
                // joined with +.
                differs += std::string(differs.empty() ? "" : ", ") +
                           (got.Duplicate ? "powtórzone, a nie powinno" : "niepowtórzone");
            }
            if (!differs.empty()) {
                failures.push_back({e + 1, stated.Line, QsoName(stated), differs});
            }
        }
        std::string differs;
        Compare(differs, "QSO", score.Total.Qsos, example.Score.Qsos);
        Compare(differs, "punkty", score.Total.Points, example.Score.Points);
        Compare(differs, "mnożniki", score.Total.Multis, example.Score.Multis);
        Compare(differs, "wynik", score.Score, example.Score.Total);
        if (!differs.empty()) {
            // The empty QSO name marks a failure of the totals, and ExampleFailureText turns it
            // into "razem"; the line is then that of the example itself.
            failures.push_back({e + 1, example.Line, {}, differs});
        }
    }
    return failures;
}

std::string ExampleFailureText(const TContestRules& rules, const TExampleFailure& failure) {
    return rules.FileName + ", wiersz " + std::to_string(failure.Line) + ", przykład " +
           std::to_string(failure.Example) + ", " +
           (failure.Qso.empty() ? std::string("razem") : "QSO " + failure.Qso) + ": " +
           failure.Differs + ".";
}

// SPDX-License-Identifier: GPL-3.0-or-later

// Scoring from the command line: the rules chosen or found in the folder, the results beside the
// list, the examples of a rules file.

#include "CliRunning.h"
#include "FolderNames.h"
#include "ProgramRun.h"
#include "TempFolder.h"
#include "TestCountries.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TArgs = std::vector<std::string>;
using TNames = std::vector<std::string>;

// Q5AA in Poland, its last QSO with a call no log holds; Q7AA abroad, both single operator CW low
// power; Q1AA in a category the rules do not have.
class ScoresRun : public ::testing::Test {
protected:
    // Builds two folders: Logs gets the three logs, Files the country file. The country file stays
    // outside the scanned folder, so a test has to name it with --cty. The calls in the logs are
    // placed in countries through TestCountryFile.
    ScoresRun() {
        Files.Write("cty.dat", TestCountryFile);
        // Q5AA sends the letter K and its partners send serial numbers. As logged its QSOs give 1
        // + 3 + 1 + 1 = 6 points and 3 multipliers, so 18. The claimed 20 differs on purpose, so
        // that the claimed, logged and checked scores cannot be mistaken for one another in the
        // output.
        Logs.Write("q5aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q5AA\r\n"
                               "CATEGORY-OPERATOR: SINGLE-OP\r\nCATEGORY-BAND: ALL\r\n"
                               "CATEGORY-POWER: LOW\r\nCATEGORY-MODE: CW\r\nCLAIMED-SCORE: 20\r\n"
                               "QSO: 14025 CW 2026-04-04 1200 Q5AA 599 K Q7AA 599 001\r\n"
                               "QSO: 14026 CW 2026-04-04 1201 Q5AA 599 K Q1AA 599 001\r\n"
                               "QSO: 7025 CW 2026-04-04 1210 Q5AA 599 K Q7AA 599 002\r\n"
                               "QSO: 7026 CW 2026-04-04 1220 Q5AA 599 K Q7BB 599 001\r\n"
                               "END-OF-LOG:\r\n");
        // Both QSOs have their counterparts in Q5AA's log at the same minute, so the check takes
        // nothing from this log. It has no CLAIMED-SCORE, which leaves the claimed column blank.
        Logs.Write("q7aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q7AA\r\n"
                               "CATEGORY-OPERATOR: SINGLE-OP\r\nCATEGORY-BAND: ALL\r\n"
                               "CATEGORY-POWER: LOW\r\nCATEGORY-MODE: CW\r\n"
                               "QSO: 14025 CW 2026-04-04 1200 Q7AA 599 001 Q5AA 599 K\r\n"
                               "QSO: 7025 CW 2026-04-04 1210 Q7AA 599 002 Q5AA 599 K\r\n"
                               "END-OF-LOG:\r\n");
        // The tag says 2M although the QSO is on 14026 kHz: the category printed comes from the
        // tags, not from the frequencies. CATEGORY-MODE is left out as well, so the printed
        // category ends after LOW.
        Logs.Write("q1aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                               "CATEGORY-OPERATOR: SINGLE-OP\r\nCATEGORY-BAND: 2M\r\n"
                               "CATEGORY-POWER: LOW\r\n"
                               "QSO: 14026 CW 2026-04-04 1201 Q1AA 599 001 Q5AA 599 K\r\n"
                               "END-OF-LOG:\r\n");
    }

    // Gives the file with its folder, because the scoring runs work in Logs, where a bare
    // "cty.dat" would not be found.
    std::string Cty() const { return (Files / "cty.dat").string(); }

    // Both the folder given to the program to read and the one it works in, so a relative -o name
    // such as "lista.txt" puts the outputs beside the logs.
    TTempFolder Logs;
    // Holds what is not a log: the country file and, for the examples test, a rules file.
    TTempFolder Files;
};

} // namespace

// Compares the whole results file byte for byte, so spacing, column order, CR LF line ends and the
// order of the tables are all fixed here. A change to any of them has to be made in this text too.
TEST_F(ScoresRun, RanksEachLogInItsCategoryAsCheckedBesideTheList) {
    // The results file takes its name from -o: "lista.txt" gives "lista wyniki.txt".
    const TProgramResult result = RunCli(
        {"--check", "--rules", "SP-DX", "--cty", Cty(), "-o", "lista.txt", Logs.Path().string()},
        Logs.Path());
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Err.find("Wyniki zawodów zapisane w pliku lista wyniki.txt.\n"),
              std::string::npos)
        << result.Err;
    EXPECT_NE(result.Err.find("Zasady: SP DX Contest (sp-dx.yaml).\n"), std::string::npos);
    // A category the rules lack is a remark, not an error: the status stays 0 and Q1AA is still
    // scored, in the table "bez kategorii" at the end. Q5AA's row there has 5 points x 3 = 15
    // against 18 from the log, a reduction of 3 / 18 = 16,7 %.
    EXPECT_NE(result.Err.find("Log q1aa.log: kategoria SINGLE-OP 2M LOW nie pasuje do żadnej "
                              "kategorii zasad SP-DX.\n"),
              std::string::npos);
    // Q5AA: 1 + 3 + 1 points and dl, k on 20 m, dl on 40 m; as logged the unique QSO adds 1.
    EXPECT_EQ(ReadFileBytes(Logs / "lista wyniki.txt"),
              "Wyniki: SP DX Contest (sp-dx.yaml), po kontroli QSO\r\n"
              "\r\n"
              "SOAB CW LP\r\n"
              "Miejsce  Znak  Kategoria             QSO  Punkty  Mnożniki  Wynik  Zgłoszony  "
              "Z logu  Redukcja\r\n"
              "     1.  Q5AA  SINGLE-OP ALL LOW CW    3       5         3     15         20      "
              "18    16,7 %\r\n"
              "     2.  Q7AA  SINGLE-OP ALL LOW CW    2       6         2     12                 "
              "12     0,0 %\r\n"
              "\r\n"
              "bez kategorii\r\n"
              "Miejsce  Znak  Kategoria             QSO  Punkty  Mnożniki  Wynik  Zgłoszony  "
              "Z logu  Redukcja\r\n"
              "     1.  Q1AA  SINGLE-OP 2M LOW        1       3         1      3                 "
              " 3     0,0 %\r\n");
}

// Rules that name no category rank every log in one table, with no remark on any log.
TEST_F(ScoresRun, RulesWithoutCategoriesRankEveryLogInOneTable) {
    // No --check here, so the logs are scored as they stand, and the table ends at the claimed
    // score, without the "Z logu" and "Redukcja" columns.
    const TProgramResult result =
        RunCli({"--rules", "GENERIC", "--cty", Cty(), "-o", "lista.txt", Logs.Path().string()},
               Logs.Path());
    EXPECT_EQ(result.Status, 0) << result.Err;
    // Q1AA's category, which SP-DX does not have, must pass unremarked here, since these rules
    // have no categories to match it with.
    EXPECT_EQ(result.Err.find("nie pasuje"), std::string::npos) << result.Err;
    // With no multipliers the score is the points themselves: Q5AA has 4 points and 0 multipliers
    // and scores 4, not 4 x 0. Its unmatched QSO counts, as nothing was checked. Rows without a
    // claimed score end right after the result, with no trailing spaces.
    EXPECT_EQ(ReadFileBytes(Logs / "lista wyniki.txt"),
              "Wyniki: 1 punkt za QSO, bez mnożników (generic.yaml), z logów bez kontroli QSO\r\n"
              "\r\n"
              "wszystkie\r\n"
              "Miejsce  Znak  Kategoria             QSO  Punkty  Mnożniki  Wynik  Zgłoszony\r\n"
              "     1.  Q5AA  SINGLE-OP ALL LOW CW    4       4         0      4         20\r\n"
              "     2.  Q7AA  SINGLE-OP ALL LOW CW    2       2         0      2\r\n"
              "     3.  Q1AA  SINGLE-OP 2M LOW        1       1         0      1\r\n");
}

// The tags the ranking reads are taken wherever the log has them and in any letter case, as the
// logs' reading kept them: after the QSO lines, a later one in place of an earlier one.
TEST_F(ScoresRun, TheHeadersTagsCountWhereverTheLogHasThem) {
    // Replaces the fixture's log of the same name. The band is given twice, 2M before the QSO
    // lines and ALL after them, and the row expected below shows ALL. The value "single-op" is
    // likewise expected as SINGLE-OP.
    Logs.Write("q7aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q7AA\r\nCATEGORY-BAND: 2M\r\n"
                           "QSO: 14025 CW 2026-04-04 1200 Q7AA 599 001 Q5AA 599 K\r\n"
                           "QSO: 7025 CW 2026-04-04 1210 Q7AA 599 002 Q5AA 599 K\r\n"
                           "category-operator: single-op\r\nCategory-Band: ALL\r\n"
                           "CATEGORY-POWER: LOW\r\nCATEGORY-MODE: CW\r\nclaimed-score: 12\r\n"
                           "END-OF-LOG:\r\n");
    const TProgramResult result = RunCli(
        {"--rules", "SP-DX", "--cty", Cty(), "-o", "lista.txt", Logs.Path().string()}, Logs.Path());
    EXPECT_EQ(result.Status, 0) << result.Err;
    const std::string results = ReadFileBytes(Logs / "lista wyniki.txt");
    // Second place, behind Q5AA's 18 as logged, shows that the log was ranked within its category.
    // The last 12 is the claimed score, read from the lower-case tag after the QSO lines.
    EXPECT_NE(results.find("     2.  Q7AA  SINGLE-OP ALL LOW CW    2       6         2     12     "
                           "    12\r\n"),
              std::string::npos)
        << results;
    // Searches by file name, because q1aa.log still gets its remark in this run.
    EXPECT_EQ(result.Err.find("Log q7aa.log"), std::string::npos) << result.Err;
}

// With the check, each entrant's report has its score between the totals and the problems, the
// longest wave first; the rest of the report is as the check alone writes it.
TEST_F(ScoresRun, EachReportHasItsScoreBeforeTheProblemsAndIsOtherwiseTheChecksOwn) {
    // The two runs use different -o names, so their reports go to "lista raporty" and "sama
    // raporty" and can be compared afterwards.
    const TProgramResult scored = RunCli(
        {"--check", "--rules", "SP-DX", "--cty", Cty(), "-o", "lista.txt", Logs.Path().string()},
        Logs.Path());
    ASSERT_EQ(scored.Status, 0) << scored.Err;
    // Neither --rules nor a rules file in the folder, so this run writes its reports without a
    // score.
    const TProgramResult checked =
        RunCli({"--check", "-o", "sama.txt", Logs.Path().string()}, Logs.Path());
    ASSERT_EQ(checked.Status, 0) << checked.Err;

    // Q5AA, as in the results: the QSO with Q7BB, whom no log holds, removed on 40 m.
    const std::string section = "\r\nWynik:\r\n"
                                "40m: z logu QSO 2, punkty 2, mnożniki 1; "
                                "po kontroli QSO 1, punkty 1, mnożniki 1\r\n"
                                "20m: z logu QSO 2, punkty 4, mnożniki 2; "
                                "po kontroli QSO 2, punkty 4, mnożniki 2\r\n"
                                "razem: z logu QSO 4, punkty 6, mnożniki 3; "
                                "po kontroli QSO 3, punkty 5, mnożniki 3\r\n"
                                "Wynik z logu: 18\r\n"
                                "Wynik po kontroli: 15\r\n"
                                "Wynik zgłoszony: 20\r\n"
                                "Koszt kontroli:\r\n"
                                "  Unikalne: 1 QSO, odjęto 1 pkt\r\n";
    // Not const: the expected report is made from this one by inserting the score section into it.
    std::string unscored = ReadFileBytes(Logs / "sama raporty/Q5AA.txt");
    // The heading of the first problems marks where the score belongs. The match begins at the
    // blank line before the heading, so that line stays between the inserted section and the
    // problems.
    const std::size_t problems = unscored.find("\r\nUnikalne (1):\r\n");
    // Has to stop the test, since insert() throws std::out_of_range when given npos.
    ASSERT_NE(problems, std::string::npos) << unscored;
    // insert() returns the changed string, so the scored report is compared whole with the plain
    // one plus the section. Any other difference between the two reports fails here.
    EXPECT_EQ(ReadFileBytes(Logs / "lista raporty/Q5AA.txt"), unscored.insert(problems, section));
    // Q7AA claims nothing, and lost nothing to the check.
    EXPECT_NE(ReadFileBytes(Logs / "lista raporty/Q7AA.txt")
                  .find("Wynik zgłoszony: brak\r\nKoszt kontroli: brak\r\n"),
              std::string::npos)
        << ReadFileBytes(Logs / "lista raporty/Q7AA.txt");
}

// What each status cost, by the checking section: a penalty takes off twice the points, a
// miscopied exchange scores 1 point, a QSO not in the partner's log is removed, and a repeat loses
// nothing, for it would add nothing.
TEST(ScoresCheckingRun, TheReportSaysWhatEachStatusCost) {
    TTempFolder logs;
    logs.Write("cty.dat", TestCountryFile);
    // One QSO for each status, in order: confirmed, a repeat of the first, one missing from Q1AA's
    // log, one with a station that sent no log, and one with a wrongly received number.
    logs.Write("q5aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q5AA\r\n"
                           "QSO: 14025 CW 2026-04-04 1200 Q5AA 599 001 Q7AA 599 001\r\n"
                           "QSO: 14025 CW 2026-04-04 1205 Q5AA 599 002 Q7AA 599 001\r\n"
                           "QSO: 14026 CW 2026-04-04 1210 Q5AA 599 003 Q1AA 599 001\r\n"
                           "QSO: 7025 CW 2026-04-04 1220 Q5AA 599 004 Q7BB 599 001\r\n"
                           "QSO: 7030 CW 2026-04-04 1230 Q5AA 599 005 Q7CC 599 009\r\n"
                           "END-OF-LOG:\r\n");
    // Confirms the 1200 QSO. The one at 1205 is with the same station on the same band, and so a
    // repeat.
    logs.Write("q7aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q7AA\r\n"
                           "QSO: 14025 CW 2026-04-04 1200 Q7AA 599 001 Q5AA 599 001\r\n"
                           "END-OF-LOG:\r\n");
    // The log has to exist but lack Q5AA: without it the QSO with Q1AA would be unique, like the
    // one with Q7BB, and not missing from the partner's log.
    logs.Write("q1aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                           "QSO: 14025 CW 2026-04-04 1240 Q1AA 599 001 Q7AA 599 002\r\n"
                           "END-OF-LOG:\r\n");
    // Q7CC sent 003 where Q5AA wrote 009. Time, frequency and the other number agree, so the
    // exchange is the one difference.
    logs.Write("q7cc.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q7CC\r\n"
                           "QSO: 7030 CW 2026-04-04 1230 Q7CC 599 003 Q5AA 599 005\r\n"
                           "END-OF-LOG:\r\n");
    // Each QSO is worth 2 points, and a country counts once over all bands. That is why 40 m shows
    // 0 multipliers below: Germany was already counted on 20 m.
    logs.Write("zasady.yaml",
               "identifier: Q-TEST\nname: Zawody Q\n"
               "scoring:\n  qsos:\n    - {value: 2}\n"
               "  multis:\n    - {property: dxcc_entity, band_rule: once, value: 1}\n"
               "checking:\n  costs:\n    unique: {penalty: 1}\n"
               "    exchange_error: {points: 1}\n");
    // No --rules: the rules are taken from zasady.yaml in the logs' folder.
    const TProgramResult result = RunCli(
        {"--check", "--cty", (logs / "cty.dat").string(), "-o", "lista.txt", logs.Path().string()},
        logs.Path());
    ASSERT_EQ(result.Status, 0) << result.Err;

    const std::string report = ReadFileBytes(logs / "lista raporty/Q5AA.txt");
    // As logged 4 QSOs x 2 = 8 points, x 2 multipliers = 16, the repeat being left out of the
    // count. The check takes 2 + 4 + 0 + 1 = 7 points, which leaves 1, and the multiplier of Q1AA
    // goes with its QSO, so 1 x 1 = 1. On 40 m the points go below zero: 1 for the miscopied
    // exchange less a penalty of 2 gives -1.
    EXPECT_NE(report.find("\r\n\r\nWynik:\r\n"
                          "40m: z logu QSO 2, punkty 4, mnożniki 0; "
                          "po kontroli QSO 1, punkty -1, mnożniki 0\r\n"
                          "20m: z logu QSO 2, punkty 4, mnożniki 2; "
                          "po kontroli QSO 1, punkty 2, mnożniki 1\r\n"
                          "razem: z logu QSO 4, punkty 8, mnożniki 2; "
                          "po kontroli QSO 2, punkty 1, mnożniki 1\r\n"
                          "Wynik z logu: 16\r\n"
                          "Wynik po kontroli: 1\r\n"
                          "Wynik zgłoszony: brak\r\n"
                          "Koszt kontroli:\r\n"
                          "  Brak w logu korespondenta: 1 QSO, odjęto 2 pkt\r\n"
                          "  Unikalne: 1 QSO, odjęto 4 pkt\r\n"
                          "  Powtórzone: 1 QSO, odjęto 0 pkt\r\n"
                          "  Różna wymiana odebrana: 1 QSO, odjęto 1 pkt\r\n"
                          "\r\nBrak w logu korespondenta (1):\r\n"),
              std::string::npos)
        << report;
}

TEST_F(ScoresRun, TheFoldersRulesFileIsUsedAndNeverSkipped) {
    // The rules give no multipliers, so the score is the points alone. They count a station once
    // whatever the band, unlike GENERIC, where Q5AA's two QSOs with Q7AA both count.
    Logs.Write("zasady.yaml", "identifier: Q-TEST\nname: Zawody Q\n"
                              "scoring:\n  qsos:\n    - {value: 2}\n");
    const TProgramResult result =
        RunCli({"--cty", Cty(), "-o", "lista.txt", Logs.Path().string()}, Logs.Path());
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Err.find("Zasady: Zawody Q (zasady.yaml).\n"), std::string::npos)
        << result.Err;
    // The rules file lies among the logs, and must not be reported as a file skipped while reading
    // them.
    EXPECT_EQ(result.Err.find("Pominięty plik"), std::string::npos) << result.Err;
    // As logged, without the check: 2 points a QSO, the unique one too, Q7AA once in the log.
    EXPECT_NE(ReadFileBytes(Logs / "lista wyniki.txt").find("z logów bez kontroli QSO"),
              std::string::npos);
    // Q5AA logged four QSOs, two of them with Q7AA, so three count: 3 x 2 = 6 points.
    EXPECT_NE(
        ReadFileBytes(Logs / "lista wyniki.txt").find("Q5AA  SINGLE-OP ALL LOW CW    3       6"),
        std::string::npos)
        << ReadFileBytes(Logs / "lista wyniki.txt");

    // The .yml ending is recognised as well as .yaml. With two rules files in the folder the
    // program does not choose between them but stops and names both.
    Logs.Write("inne.yml", "identifier: Q-INNE\n");
    const TProgramResult two =
        RunCli({"--cty", Cty(), "-o", "lista2.txt", Logs.Path().string()}, Logs.Path());
    EXPECT_EQ(two.Status, 1);
    EXPECT_NE(two.Err.find("W katalogu logów są dwa pliki zasad: inne.yml i zasady.yaml."),
              std::string::npos)
        << two.Err;
    // The second run has its own list name, because lista.txt is already there from the first.
    // That lista2.txt is missing shows that the rules are settled before the list is put in place.
    EXPECT_FALSE(std::filesystem::exists(Logs / "lista2.txt"));
}

TEST_F(ScoresRun, RulesExamplesPrintWhatDiffers) {
    // ZESTAWNIK_SOURCE_RULES is a string literal defined by the build, joined here with the file
    // name at compile time. Checking examples needs no folder of logs.
    const TProgramResult shipped =
        RunCli({"--rules-examples", ZESTAWNIK_SOURCE_RULES "/sp-dx.yaml"}, Files.Path());
    EXPECT_EQ(shipped.Status, 0) << shipped.Out << shipped.Err;
    // Windows's standard output ends lines in CR LF.
    EXPECT_TRUE(shipped.Out.starts_with("Przykłady zasad sp-dx.yaml (3) zgodne z zasadami."))
        << shipped.Out;

    // The example is wrong on purpose: the rules give 1 point a QSO and the example expects 2. Its
    // QSO stands in the eighth line of the file, the number the message must give, so adding or
    // removing a line here changes the expected text.
    Files.Write("zle.yaml", "identifier: Q-ZLE\nscoring:\n  qsos:\n    - {value: 1}\n"
                            "examples:\n"
                            "  - setup: {my_call: q5aa}\n"
                            "    qsos:\n"
                            "      - {their_call: q7aa, band: 20m, mode: cw, points: 2}\n"
                            "    score: {qsos: 1, points: 2, total: 2}\n");
    // The bare file name is found because this run works in Files.
    const TProgramResult wrong =
        RunCli({"--rules-examples", "zle.yaml", "--cty", Cty()}, Files.Path());
    // A differing example makes the run fail, though the difference itself is printed to standard
    // output and not to the error output.
    EXPECT_EQ(wrong.Status, 1);
    EXPECT_NE(
        wrong.Out.find("zle.yaml, wiersz 8, przykład 1, QSO Q7AA 20m cw: punkty 1 zamiast 2."),
        std::string::npos)
        << wrong.Out;
}

// The check takes its period and window from the rules' checking section; an option given wins.
// Q7AA logs the 40 m QSO two minutes after Q5AA does.
TEST(ScoresCheckingRun, TakesThePeriodAndWindowFromTheRulesUnlessGiven) {
    // One run: the lines put under "checking:" in the rules file, the extra command line options,
    // and what is expected of them.
    struct TCase {
        std::string Checking;
        TArgs Options;
        std::string Summary;     // of the completion message
        std::string OutOfPeriod; // Q5AA's QSOs "poza czasem zawodów"
    };
    // Starts after the QSO of 1200 and before the one of 1210, so one QSO of each log falls
    // outside. The two leading spaces are part of the YAML, placing the line under "checking:".
    const std::string period = "  period: {start: 2026-04-04T12:05, end: 2026-04-04T13:00}\n";
    // The logs have 4 QSOs together. The rules' period drops the 1200 pair, leaving 2 confirmed
    // and none missing; the wider --period brings it back. A window of 1 minute is too narrow for
    // 1210 against 1212, so both sides count as missing; --window 3 covers the 2 minutes and
    // confirms all 4.
    const std::vector<TCase> cases = {
        {period, {}, "potwierdzone 2 (50,0%), brak w logu 0", "1"},
        {period, {"--period", "2026-04-04T11:00", "2026-04-04T13:00"}, "potwierdzone 4", "0"},
        {"  time_window: 1\n", {}, "potwierdzone 2 (50,0%), brak w logu 2", "0"},
        {"  time_window: 1\n", {"--window", "3"}, "potwierdzone 4", "0"},
    };
    for (const TCase& c : cases) {
        // A new folder for each case, so that no rules file or output of the case before is found
        // in it.
        TTempFolder logs;
        logs.Write("cty.dat", TestCountryFile);
        logs.Write("q5aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q5AA\r\n"
                               "QSO: 14025 CW 2026-04-04 1200 Q5AA 599 K Q7AA 599 001\r\n"
                               "QSO: 7025 CW 2026-04-04 1210 Q5AA 599 K Q7AA 599 002\r\n"
                               "END-OF-LOG:\r\n");
        // The 40 m QSO is logged at 1212 against Q5AA's 1210, the difference the window cases
        // depend on.
        logs.Write("q7aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q7AA\r\n"
                               "QSO: 14025 CW 2026-04-04 1200 Q7AA 599 001 Q5AA 599 K\r\n"
                               "QSO: 7025 CW 2026-04-04 1212 Q7AA 599 002 Q5AA 599 K\r\n"
                               "END-OF-LOG:\r\n");
        // The case's text is appended straight after "checking:", so it must bring its own
        // indentation and line end.
        logs.Write("zasady.yaml", "identifier: Q-TEST\nname: Zawody Q\n"
                                  "scoring:\n  qsos:\n    - {value: 1}\nchecking:\n" +
                                      c.Checking);
        TArgs args = {"--check", "--cty", (logs / "cty.dat").string(), "-o", "lista.txt"};
        // The case's options go in before the folder, which stays the last argument as in the
        // other runs.
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        args.push_back(logs.Path().string());
        const TProgramResult result = RunCli(args, logs.Path());
        EXPECT_EQ(result.Status, 0) << result.Err;
        EXPECT_NE(result.Err.find("Kontrola QSO: 4 QSO w 2 logach, " + c.Summary),
                  std::string::npos)
            << c.Checking << result.Err;
        // The table's columns up to "Poza czasem", then Q5AA's row.
        std::istringstream table(ReadFileBytes(logs / "lista kontrola.txt"));
        std::string line;
        // Reads the heading line, which the next call overwrites with the first station's row.
        std::getline(table, line);
        std::getline(table, line);
        std::istringstream row(line);
        // Splits the row at white space, the empty braces being the end iterator. Any carriage
        // return at the end of the line is dropped with the spaces.
        std::vector<std::string> fields{std::istream_iterator<std::string>(row), {}};
        // Stops the test when the row is too short, since fields[10] would then be read past the
        // end of the vector.
        ASSERT_GT(fields.size(), 10U) << line;
        EXPECT_EQ(fields[0], "Q5AA");
        EXPECT_EQ(fields[10], c.OutOfPeriod) << c.Checking << line;
    }
}

// A date can have the right form and still not exist. Such a period must end the run with a
// message and not be adjusted or ignored.
TEST(ScoresCheckingRun, APeriodThatIsNoRealMomentStopsTheRunNamingTheFile) {
    TTempFolder logs;
    // No QSOs are needed, as the run is expected to stop because of the rules.
    logs.Write("q5aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q5AA\r\nEND-OF-LOG:\r\n");
    // 30 February is the start; the end is a real moment, so the start alone makes the period
    // wrong.
    logs.Write("zasady.yaml", "identifier: Q-TEST\nscoring:\n  qsos:\n    - {value: 1}\n"
                              "checking:\n  period: {start: 2026-02-30T07:00, end: "
                              "2026-03-01T10:59}\n");
    logs.Write("cty.dat", TestCountryFile);
    const TProgramResult result = RunCli(
        {"--check", "--cty", (logs / "cty.dat").string(), "-o", "lista.txt", logs.Path().string()},
        logs.Path());
    EXPECT_EQ(result.Status, 1);
    // The message must name both the key and the file, because the user gave no --rules option and
    // may not know which file was taken.
    EXPECT_NE(result.Err.find("Zły okres zawodów (checking: period) w pliku zasad zasady.yaml"),
              std::string::npos)
        << result.Err;
    EXPECT_FALSE(std::filesystem::exists(logs / "lista.txt"));
}

// The page goes beside the results, its calls linked to the reports the check wrote; a page that
// cannot be replaced stops the run before any output is put in place.
TEST_F(ScoresRun, TheResultsPageGoesBesideTheResultsLinkingTheReports) {
    // The list's name has a space and a letter outside ASCII on purpose, so that the links in the
    // page need encoding.
    const TProgramResult result = RunCli({"--check", "--rules", "SP-DX", "--cty", Cty(), "-o",
                                          "lista zawodów.txt", Logs.Path().string()},
                                         Logs.Path());
    EXPECT_EQ(result.Status, 0) << result.Err;
    // Both messages are searched for as one text, which also fixes their order. The page is
    // written with no option asking for it.
    EXPECT_NE(result.Err.find("Wyniki zawodów zapisane w pliku lista zawodów wyniki.txt.\n"
                              "Strona wyników zapisana w pliku lista zawodów wyniki.html.\n"),
              std::string::npos)
        << result.Err;
    const std::string page = ReadFileBytes(Logs / "lista zawodów wyniki.html");
    EXPECT_NE(page.find("<h1>SP DX Contest</h1>"), std::string::npos) << page;
    // Poland and Germany in one category.
    EXPECT_NE(page.find("<td><a href=\"lista%20zawod%C3%B3w%20raporty/Q7AA.txt\">Q7AA</a></td>"
                        "<td>Fed. Rep. of Germany</td>"),
              std::string::npos)
        << page;
    // The link above is relative to the page; this is the file it leads to, under its unencoded
    // name. In the link the space became %20 and "ó" its two UTF-8 bytes, %C3%B3.
    EXPECT_TRUE(std::filesystem::is_regular_file(Logs / "lista zawodów raporty" / "Q7AA.txt"));

    // A folder without the first run's outputs, so that whatever the refused run left behind would
    // show in the listing.
    TTempFolder again;
    for (const char* log : {"q5aa.log", "q7aa.log"}) {
        again.Write(log, ReadFileBytes(Logs / log));
    }
    // A folder under the page's name is something a file cannot replace, which makes putting the
    // page in place impossible.
    std::filesystem::create_directory(again / "lista wyniki.html");
    const TProgramResult refused = RunCli(
        {"--check", "--rules", "SP-DX", "--cty", Cty(), "-o", "lista.txt", again.Path().string()},
        again.Path());
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Err.find("lista wyniki.html"), std::string::npos) << refused.Err;
    // Neither the list, the results, the reports nor the check's table is there: a page that
    // cannot be written holds back the other outputs too.
    EXPECT_EQ(NamesIn(again.Path()), (TNames{"lista wyniki.html", "q5aa.log", "q7aa.log"}));
}

// A log with no category tags is named as one without a category, not by an empty one.
TEST_F(ScoresRun, ALogWithoutCategoryTagsIsSaidToHaveNone) {
    // Added beside the fixture's logs, so one run has both a log without category tags and one,
    // q1aa.log, whose category is unknown to the rules.
    Logs.Write("q7dd.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q7DD\r\n"
                           "QSO: 14025 CW 2026-04-04 1230 Q7DD 599 001 Q5AA 599 K\r\n"
                           "END-OF-LOG:\r\n");
    const TProgramResult result = RunCli(
        {"--rules", "SP-DX", "--cty", Cty(), "-o", "lista.txt", Logs.Path().string()}, Logs.Path());
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Err.find("Log q7dd.log: brak kategorii w logu, nie pasuje do żadnej "
                              "kategorii zasad SP-DX.\n"),
              std::string::npos)
        << result.Err;
    // The other wording must remain for a log that does have a category, even though neither log
    // matches the rules.
    EXPECT_NE(result.Err.find("Log q1aa.log: kategoria SINGLE-OP 2M LOW nie pasuje"),
              std::string::npos)
        << result.Err;
}

// The calls the country table cannot place (Q0...) are named in the report's score: the QSOs
// with them, a few of the calls and then "…", and the station's own call.
TEST(ScoresUnplacedRun, TheReportNamesTheCallsTheCountryTableCannotPlace) {
    TTempFolder logs;
    logs.Write("cty.dat", TestCountryFile);
    // Three QSOs are with calls the table cannot place, but two of those are with Q0XX: the report
    // counts 3 QSOs and names 2 calls. No other log has these calls, so they are also unique and
    // cost 1 point each.
    logs.Write("q5aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q5AA\r\n"
                           "QSO: 14025 CW 2026-04-04 1200 Q5AA 599 001 Q7AA 599 001\r\n"
                           "QSO: 14026 CW 2026-04-04 1201 Q5AA 599 002 Q0XX 599 001\r\n"
                           "QSO: 7025 CW 2026-04-04 1210 Q5AA 599 003 Q0XX 599 002\r\n"
                           "QSO: 7026 CW 2026-04-04 1211 Q5AA 599 004 Q0YY 599 001\r\n"
                           "END-OF-LOG:\r\n");
    logs.Write("q7aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q7AA\r\n"
                           "QSO: 14025 CW 2026-04-04 1200 Q7AA 599 001 Q5AA 599 001\r\n"
                           "END-OF-LOG:\r\n");
    std::string q0zz = "START-OF-LOG: 3.0\r\nCALLSIGN: Q0ZZ\r\n";
    // Six different unplaced calls, one more than the report names, then Q0AA again and Q7AA,
    // which the table can place. The count is therefore 7 of the 8 QSOs, the repeat included.
    for (const char* call : {"Q0AA", "Q0AB", "Q0AC", "Q0AD", "Q0AE", "Q0AF", "Q0AA", "Q7AA"}) {
        // The call is made a std::string first, since a string literal and a const char* cannot be
        // added together.
        q0zz += "QSO: 14030 CW 2026-04-04 1300 Q0ZZ 599 001 " + std::string(call) + " 599 001\r\n";
    }
    logs.Write("q0zz.log", q0zz + "END-OF-LOG:\r\n");
    const TProgramResult result =
        RunCli({"--check", "--rules", "GENERIC", "--cty", (logs / "cty.dat").string(), "-o",
                "lista.txt", logs.Path().string()},
               logs.Path());
    ASSERT_EQ(result.Status, 0) << result.Err;

    const std::string q5aa = ReadFileBytes(logs / "lista raporty/Q5AA.txt");
    EXPECT_NE(q5aa.find("Koszt kontroli:\r\n  Unikalne: 3 QSO, odjęto 3 pkt\r\n"
                        "Znaki spoza tabeli krajów (punkty bez kraju): 3 QSO: Q0XX, Q0YY\r\n"
                        "\r\n"),
              std::string::npos)
        << q5aa;
    // Q5AA's own call is in the table, so the line about the station's call must be absent
    // although its partners' calls are named.
    EXPECT_EQ(q5aa.find("Znak stacji spoza"), std::string::npos) << q5aa;
    const std::string q0zzReport = ReadFileBytes(logs / "lista raporty/Q0ZZ.txt");
    // The station's own call comes first. Five calls follow in the order logged, and "…" stands
    // for the sixth, Q0AF.
    EXPECT_NE(q0zzReport.find("Znak stacji spoza tabeli krajów (punkty bez kraju): Q0ZZ\r\n"
                              "Znaki spoza tabeli krajów (punkty bez kraju): 7 QSO: Q0AA, Q0AB, "
                              "Q0AC, Q0AD, Q0AE, …\r\n"),
              std::string::npos)
        << q0zzReport;
    // Q7AA and its one partner can both be placed, so the report says nothing of the table at all.
    EXPECT_EQ(ReadFileBytes(logs / "lista raporty/Q7AA.txt").find("spoza tabeli"),
              std::string::npos);
}

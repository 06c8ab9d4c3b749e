// SPDX-License-Identifier: GPL-3.0-or-later

// What the installer and the zip put beside the programs, found there: the country file cty.dat
// without --cty, and the rules files of zasady\ by their identifier.

#include "ProgramRun.h"
#include "TempFolder.h"
#include "TestCountries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// zestawnik-cli.exe copied into a folder of its own, as installed, with a country file that
// places Q7 in Germany (the field's places no Q call) and a rules file that scores a German QSO
// 5 points, any other 1; Q5AA's log has one QSO with Q7AA.
class InstalledFiles : public ::testing::Test {
protected:
    InstalledFiles() {
        std::filesystem::copy_file(ZESTAWNIK_CLI_PROGRAM, Program);
        Installed.Write("cty.dat", TestCountryFile);
        std::filesystem::create_directory(Installed / "zasady");
        Installed.Write("zasady/q-installed.yaml", "identifier: Q-INSTALLED\nname: Zawody Q\n"
                                                   "scoring:\n  qsos:\n"
                                                   "    - {their_country: [dl], value: 5}\n"
                                                   "    - {value: 1}\n");
        Logs.Write("q5aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q5AA\r\n"
                               "QSO: 14025 CW 2026-04-04 1200 Q5AA 599 001 Q7AA 599 001\r\n"
                               "END-OF-LOG:\r\n");
    }

    // The results' line of Q5AA after a run with these arguments, which must succeed.
    std::string ResultOfQ5aa(std::vector<std::string> args) const {
        args.insert(args.end(), {"-o", "lista.txt", PathToUtf8(Logs.Path())});
        const TProgramResult result = RunProgram(Program, args, Logs.Path());
        EXPECT_EQ(result.Status, 0) << result.Err;
        if (!std::filesystem::exists(Logs / "lista wyniki.txt")) {
            return "no results: " + result.Err;
        }
        const std::string results = ReadFileBytes(Logs / "lista wyniki.txt");
        const std::size_t start = results.find("Q5AA");
        return start == std::string::npos
                   ? results
                   : results.substr(start, results.find('\r', start) - start);
    }

    TTempFolder Installed;
    TTempFolder Logs;
    const std::filesystem::path Program = Installed / "zestawnik-cli.exe";
};

// Q5AA's line: one QSO with Germany, 5 points, no multipliers.
constexpr std::string_view GermanQso = "Q5AA               1       5         0      5";

} // namespace

TEST_F(InstalledFiles, RulesAreFoundByIdentifierInTheFolderBesideTheProgram) {
    EXPECT_EQ(ResultOfQ5aa({"--rules", "q-installed", "--cty", PathToUtf8(Installed / "cty.dat")}),
              GermanQso);
}

TEST_F(InstalledFiles, TheCountryFileBesideTheProgramIsReadWithoutCty) {
    EXPECT_EQ(ResultOfQ5aa({"--rules", PathToUtf8(Installed / "zasady/q-installed.yaml")}),
              GermanQso);
}

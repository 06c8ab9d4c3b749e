// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(WindowCommandLine, TheCommandLineGivesTheFoldersOrTheAnswerInPlaceOfTheWindow) {
    const std::string unknown = " (nazwę katalogu zaczynającą się od \"-\" podaj po \"--\", które "
                                "kończy opcje)\nWięcej: zestawnik --help\n";
    // OutputStart is only the beginning of the output, as the help text goes on after it, while
    // Error is the whole error text.
    struct TCase {
        std::vector<std::string> Arguments;
        int Status; // -1: no answer, the window opens
        std::string OutputStart;
        std::string Error;
        std::vector<std::string> Folders;
    };
    // The first "--" ends the options and is dropped; a second one is a folder name. Help wins
    // over an unknown option, as {"-x", "--help"} gives status 0. Unknown options are gathered
    // into one message, --nie -y, without the -z that follows "--".
    const TCase cases[] = {
        {{}, -1, "", "", {}},
        {{"zawody"}, -1, "", "", {"zawody"}},
        {{"-"}, -1, "", "", {"-"}},
        {{"--", "--help"}, -1, "", "", {"--help"}},
        {{"--", "-x", "--", "zawody"}, -1, "", "", {"-x", "--", "zawody"}},
        {{"--help"}, 0, "Użycie: zestawnik [OPCJA...] [KATALOG]\n", "", {}},
        {{"zawody", "-h"}, 0, "Użycie: zestawnik", "", {}},
        {{"-x", "--help"}, 0, "Użycie: zestawnik", "", {}},
        {{"--version"}, 0, "zestawnik (Zestawnik) " ZESTAWNIK_PROJECT_VERSION "\n", "", {}},
        {{"-x"}, 2, "", "zestawnik: nieznana opcja: -x" + unknown, {}},
        {{"--nie", "zawody", "-y", "--", "-z"},
         2,
         "",
         "zestawnik: nieznana opcja: --nie -y" + unknown,
         {}},
        {{"--version=1"}, 2, "", "zestawnik: nieznana opcja: --version=1" + unknown, {}},
    };
    for (const TCase& c : cases) {
        // The program's name goes first, as in argv, and must not turn up among the folders.
        std::vector<std::string> arguments{"zestawnik"};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        SCOPED_TRACE(testing::PrintToString(arguments));
        const TWindowCommandLine read = ReadWindowCommandLine(arguments);
        // A folder given beside -h is not reported: an answer comes with no folders.
        EXPECT_EQ(read.Folders, c.Folders);
        ASSERT_EQ(read.Answer.has_value(), c.Status >= 0);
        if (read.Answer) {
            EXPECT_EQ(read.Answer->Status, c.Status);
            EXPECT_TRUE(read.Answer->Output.starts_with(c.OutputStart)) << read.Answer->Output;
            // Every text starts with an empty OutputStart, so this check is what catches output
            // where none is expected.
            EXPECT_EQ(read.Answer->Output.empty(), c.OutputStart.empty());
            EXPECT_EQ(read.Answer->Error, c.Error);
        }
    }
}

// Qt's own options, with their values, are Qt's; what is left is the program's.
TEST(WindowCommandLine, TheToolkitsOptionsAreSetAside) {
    using TArguments = std::vector<std::string>;
    struct TCase {
        TArguments Arguments;
        TArguments Left;
    };
    // -platform takes the next argument with it, -style=fusion carries its value, and -reverse has
    // none, so zawody stays. After "--" nothing is taken out, and the "--" itself stays. A last
    // -platform without its value goes alone.
    const TCase cases[] = {
        {{"zestawnik"}, {"zestawnik"}},
        {{"zestawnik", "-platform", "offscreen", "zawody"}, {"zestawnik", "zawody"}},
        {{"zestawnik", "--platform", "xcb", "-x"}, {"zestawnik", "-x"}},
        {{"zestawnik", "-style=fusion", "-reverse", "-widgetcount", "zawody"},
         {"zestawnik", "zawody"}},
        {{"zestawnik", "-qmljsdebugger=port:1234", "-display", ":1", "--help"},
         {"zestawnik", "--help"}},
        {{"zestawnik", "-V", "--bogus=1"}, {"zestawnik", "-V", "--bogus=1"}},
        {{"zestawnik", "--", "-platform", "offscreen"},
         {"zestawnik", "--", "-platform", "offscreen"}},
        {{"zestawnik", "-platform"}, {"zestawnik"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Arguments));
        EXPECT_EQ(WithoutToolkitOptions(c.Arguments), c.Left);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up's own parts: a folder named on the command line, Qt's texts in Polish, and a start
// where no display can be reached.
#include "WindowsFixture.h"

#include "Application.h"
#include "DirectoryListBox.h"
#include "FileListBox.h"
#include "FolderArgument.h"
#include "ProgramRun.h"
#include "TempFolder.h"
#include "UiPlatform.h"
#include "WorkingFolder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTranslator>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* Log = "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\nCATEGORY: A\r\nEND-OF-LOG:\r\n";

// The folder names of the command line, as the start-up gives them to the browser.
std::vector<std::filesystem::path> Arguments(const std::vector<std::string>& names) {
    std::vector<std::filesystem::path> arguments;
    for (const auto& name : names) {
        arguments.push_back(PathOf(QString::fromStdString(name)));
    }
    return arguments;
}

// Opens the folders of the command line as the start-up does: a failure in a box.
void OpenArguments(TFolderBrowser& browser, QWidget& mainWindow,
                   const std::vector<std::string>& names) {
    if (const auto notice = OpenFolderArgument(browser, Arguments(names))) {
        ShowNotice(&mainWindow, *notice);
    }
}

} // namespace

TEST_F(TWindowsTest, AFolderOnTheCommandLineOpensInBothWindowsAndTheRunReadsIt) {
    std::filesystem::create_directories(Disk / "zawody" / "2026");
    Disk.Write("zawody/q1aa.log", Log);
    std::filesystem::create_directory(OtherDisk / "inne");
    struct TCase {
        const char* Name;
        std::string Argument;
        std::filesystem::path Folder;
        std::filesystem::path Drive;
    };
    const TCase cases[] = {
        {"absolute, with a trailing separator", (Disk / "zawody").string() + "/", Disk / "zawody",
         Disk.Path()},
        {"relative, through another folder", "zawody/2026/../.", Disk / "zawody", Disk.Path()},
        {"on the other drive", (OtherDisk / "inne").string(), OtherDisk / "inne", OtherDisk.Path()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            const TWorkingFolder working(Disk.Path());
            OpenArguments(Browser, *Main, {c.Argument});
        }
        EXPECT_TRUE(Boxes.empty());
        EXPECT_EQ(Form.Folder(), c.Folder);
        EXPECT_EQ(Main->folderEdit->text().toStdString(), c.Folder.string());
        EXPECT_EQ(Browser.Folder(), c.Folder);
        EXPECT_EQ(ItemTexts(*Chooser->fileList),
                  std::vector<std::string>(c.Folder == Disk / "zawody" ? 1 : 0, "q1aa.log"));
        EXPECT_EQ(Browser.Drive(), c.Drive);
        EXPECT_FALSE(Chooser->isVisible());
    }

    OpenArguments(Browser, *Main, {(Disk / "zawody").string()});
    StartAndWait();
    EXPECT_EQ(ReadFileBytes(TodaysListFile(Disk / "zawody")), "Q1AA  A    \r\n");
}

TEST_F(TWindowsTest, ANameThatLeadsToNoFolderIsReportedAndChangesNothing) {
    Disk.Write("q1aa.log", Log);
    const std::string missing = (Disk / "brak").string();
    const std::string file = (Disk / "q1aa.log").string();
    struct TCase {
        const char* Name;
        std::vector<std::string> Arguments;
        std::string Message;
    };
    const TCase cases[] = {
        {"missing",
         {missing},
         "Nie można otworzyć katalogu " + missing + ": nie ma takiego pliku ani katalogu."},
        {"a file", {file}, "Nie można otworzyć katalogu " + file + ": nie jest katalogiem."},
        {"two folders",
         {Disk.Path().string(), OtherDisk.Path().string()},
         "Podano więcej niż jeden katalog; Zestawnik otwiera jeden."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Boxes.clear();
        OpenArguments(Browser, *Main, c.Arguments);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Icon, TBoxIcon::Error);
        EXPECT_EQ(Boxes[0].Text, c.Message);
        EXPECT_TRUE(Main->folderEdit->text().isEmpty());
        EXPECT_EQ(Browser.Folder(), Disk.Path());
    }
    Boxes.clear();
    OpenArguments(Browser, *Main, {});
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(Main->folderEdit->text().isEmpty());
}

// The usage and the version need no display; a usage error is found once Qt has taken its own
// options.
TEST(StartUp, TheProgramPrintsTheUsageOrTheVersionOrItsUsageError) {
    const std::string UnknownHint = " (nazwę katalogu zaczynającą się od \"-\" podaj po \"--\", "
                                    "które kończy opcje)\nWięcej: zestawnik --help\n";
    const TTempFolder working;
    const auto noDisplay = [] {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
    };
    struct TCase {
        std::vector<std::string> Arguments;
        int Status;
        std::string Output;
        std::string Error;
    };
    const TCase cases[] = {
        {{"--help"},
         0,
         "Użycie: zestawnik [OPCJA...] [KATALOG]\n"
         "Okno Zestawnika: lista uczestników zawodów z logów Cabrillo i EDI w jednym katalogu.\n"
         "Podany KATALOG od razu pojawia się w polu „Katalog źródłowy”.\n"
         "\n"
         "Opcje:\n"
         "  -h,--help  pokaż tę pomoc i zakończ\n"
         "  --version  pokaż wersję i zakończ\n"
         "  --         koniec opcji: po nim nazwa katalogu może zaczynać się od \"-\"\n"
         "\n"
         "Listę bez okna zrobi zestawnik-cli (więcej: zestawnik-cli --help).\n"
         "Kod wyjścia: 0 - okno zamknięte, 1 - brak dostępu do ekranu, 2 - błędne wywołanie.\n",
         ""},
        {{"--version"}, 0, "zestawnik (Zestawnik) " ZESTAWNIK_PROJECT_VERSION "\n", ""},
        {{"-platform", "offscreen", "--version"},
         0,
         "zestawnik (Zestawnik) " ZESTAWNIK_PROJECT_VERSION "\n",
         ""},
        // A usage error needs no display either.
        {{"-x"}, 2, "", "zestawnik: nieznana opcja: -x" + UnknownHint},
        {{"-V", "zawody"}, 2, "", "zestawnik: nieznana opcja: -V" + UnknownHint},
        {{"-style=fusion", "--bogus=1"},
         2,
         "",
         "zestawnik: nieznana opcja: --bogus=1" + UnknownHint},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Arguments));
        const TProgramResult result =
            RunProgram(ZESTAWNIK_WINDOW_PROGRAM, c.Arguments, working.Path(), TErrorStream::File,
                       {}, 0, noDisplay);
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.Out, c.Output);
        EXPECT_EQ(result.Err, c.Error);
    }
    // Qt's own options are Qt's; only what is left is the program's. A runtime folder of its own
    // keeps Qt's note of a missing one out of the messages.
    const TTempFolder runtime;
    std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
    const TProgramResult wrong = RunProgram(
        ZESTAWNIK_WINDOW_PROGRAM, {"-platform", "offscreen", "--nie", "zawody"}, working.Path(),
        TErrorStream::File, {}, 0, [&] { ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1); });
    EXPECT_EQ(wrong.Status, 2);
    EXPECT_EQ(wrong.Out, "");
    EXPECT_EQ(wrong.Err, "zestawnik: nieznana opcja: --nie (nazwę katalogu zaczynającą się od "
                         "\"-\" podaj po \"--\", które kończy opcje)\nWięcej: zestawnik --help\n");
}

TEST(StartUp, QtsOwnTextsArePolishWhateverTheSystemsLanguage) {
    QTranslator* translator = InstallQtPolishTexts(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Anuluj");
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

#ifdef __linux__
TEST(StartUp, WithoutADisplayThePolishMessageNamesTheCommandLineAndTheExitIs1) {
    // No display to reach and no platform chosen: the program falls back on X11, which fails. A
    // frame buffer that cannot be opened starts a platform with no screen. Without
    // XDG_RUNTIME_DIR Qt has one more English warning to hold back.
    const char* cases[] = {"-u DISPLAY", "DISPLAY=:54321",
                           "-u DISPLAY QT_QPA_PLATFORM=linuxfb:fb=/nonexistent"};
    for (const char* environment : cases) {
        SCOPED_TRACE(environment);
        // Only standard error comes back; the timeout ends a program that did find a display.
        const std::string command =
            std::string(
                "timeout 20 env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR ") +
            environment + " '" + ZESTAWNIK_WINDOW_PROGRAM + "' 2>&1 >/dev/null";
        FILE* output = popen(command.c_str(), "r");
        ASSERT_NE(output, nullptr);
        std::string text;
        char buffer[4096];
        for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, output)) > 0;) {
            text.append(buffer, count);
        }
        const int status = pclose(output);

        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(text, "zestawnik: nie można otworzyć okna, bo nie ma dostępu do ekranu.\n"
                        "Listę bez okna zrobi polecenie zestawnik-cli, na przykład:\n"
                        "  zestawnik-cli KATALOG\n"
                        "(więcej: zestawnik-cli --help).\n");
    }
}
#endif

// SPDX-License-Identifier: GPL-3.0-or-later

// Runs of zestawnik-cli stopped by a signal while they write their list: whatever stops them, the
// folder is left as it was, the earlier list whole and no temporary file behind. The runs are held
// in the flush of their list file by a preloaded library, so that the signal comes exactly then.

#include "FolderNames.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using TNames = std::vector<std::string>;

constexpr const char* EarlierList = "Q9ZZ   \r\n";
constexpr const char* ListName = "lista.txt";

// A folder of logs with the list of an earlier run, and a place for the held run's signs.
struct TStoppedRun {
    TStoppedRun() {
        Logs.Write("a.log", "CALLSIGN: Q1AA\r\n");
        Logs.Write("b.log", "CALLSIGN: Q2BBB\r\n");
        Logs.Write(ListName, EarlierList);
    }

    // Starts zestawnik-cli writing the list over the earlier one (and what the options ask for),
    // with the preloaded library and the variables that steer it.
    pid_t Start(const std::vector<std::pair<const char*, std::string>>& environment,
                const TNames& cliOptions = {}) const {
        std::vector<std::string> words = {ZESTAWNIK_CLI};
        words.insert(words.end(), cliOptions.begin(), cliOptions.end());
        words.insert(words.end(), {"-o", (Logs / ListName).string(), Logs.Path().string()});
        std::vector<char*> arguments;
        for (std::string& word : words) {
            arguments.push_back(word.data());
        }
        arguments.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            // QUIT would leave a core dump where the run was started.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            const int quiet = ::open("/dev/null", O_WRONLY);
            if (quiet < 0 || ::dup2(quiet, 1) < 0 || ::dup2(quiet, 2) < 0) {
                std::_Exit(127);
            }
            ::setenv("LD_PRELOAD", ZESTAWNIK_HELD_RUN_SHIM, 1);
            for (const auto& [name, value] : environment) {
                ::setenv(name, value.c_str(), 1);
            }
            // A preloaded library comes before the sanitizers' runtime in a sanitizer build.
            const char* asan = std::getenv("ASAN_OPTIONS");
            const std::string options =
                std::string(asan == nullptr ? "" : asan) + ":verify_asan_link_order=0";
            ::setenv("ASAN_OPTIONS", options.c_str(), 1);
            ::execv(ZESTAWNIK_CLI, arguments.data());
            std::_Exit(127);
        }
        return child;
    }

    // Starts the run held in the flush of its first file (the workbook's, when it writes one), or
    // in the first call of the name given, and waits until it is held there. An unnamed temporary
    // file is refused when asked.
    pid_t StartHeld(bool refuseUnnamed, const TNames& options = {},
                    const char* call = nullptr) const {
        const std::string hold = (Signs / "held").string();
        std::vector<std::pair<const char*, std::string>> environment = {
            {"ZESTAWNIK_TEST_HOLD_FSYNC", hold}};
        if (refuseUnnamed) {
            environment.emplace_back("ZESTAWNIK_TEST_NO_TMPFILE", "1");
        }
        if (call != nullptr) {
            environment.emplace_back("ZESTAWNIK_TEST_HOLD_CALL", call);
        }
        const pid_t child = Start(environment, options);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(hold) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(fs::exists(hold)) << "the run was never held in " << (call ? call : "fsync");
        return child;
    }

    // Stops the child with the signal and returns the signal that ended it.
    static int Stop(pid_t child, int signal) {
        ::kill(child, signal);
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFSIGNALED(status)) {
            ADD_FAILURE() << "the run did not end by a signal: status " << status;
            return 0;
        }
        return WTERMSIG(status);
    }

    void ExpectFolderAsBefore() const {
        EXPECT_EQ(NamesIn(Logs.Path()), (TNames{"a.log", "b.log", ListName}));
        EXPECT_EQ(ReadFileBytes(Logs / ListName), EarlierList);
    }

    TTempFolder Logs;
    TTempFolder Signs;
};

} // namespace

// Where no unnamed file can be made, the hidden temporary file exists while the list is written;
// an interrupt removes it before the run ends by that same signal.
TEST(StoppedRun, AnInterruptRemovesTheNamedTemporaryFile) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        const TStoppedRun run;
        const pid_t child = run.StartHeld(true);
        EXPECT_EQ(TemporaryFilesIn(run.Logs.Path()).size(), 1u);

        EXPECT_EQ(TStoppedRun::Stop(child, signal), signal);

        run.ExpectFolderAsBefore();
    }
}

// The unnamed file has no name until it is complete: no name appears in the folder while the
// list is written, and a run killed then leaves nothing.
TEST(StoppedRun, TheUnnamedTemporaryFileLeavesNothingEvenAfterKill) {
    const TStoppedRun run;
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, run.Logs.Path().c_str(), IN_CREATE | IN_MOVED_TO), 0);

    const pid_t child = run.StartHeld(false);
    EXPECT_EQ(TemporaryFilesIn(run.Logs.Path()), TNames{});
    EXPECT_EQ(TStoppedRun::Stop(child, SIGKILL), SIGKILL);

    char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "a name appeared in the folder";
    ::close(watch);
    run.ExpectFolderAsBefore();
}

// The list reaches the disk before its rename, and the folder after it, so that a power cut loses
// neither the new list nor, with its name, the earlier one; every way of making the file. Where
// the unnamed file cannot be linked (no /proc), its bytes go to a named one, flushed again.
TEST(StoppedRun, AFinishedRunFlushesTheListThenItsFolder) {
    const struct {
        const char* Way;
        const char* Variable;
        const char* Flushes;
    } cases[] = {
        {"unnamed temporary file", nullptr, "file\nfolder\n"},
        {"named temporary file", "ZESTAWNIK_TEST_NO_TMPFILE", "file\nfolder\n"},
        {"unnamed temporary file without /proc", "ZESTAWNIK_TEST_NO_PROC", "file\nfile\nfolder\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Way);
        const TStoppedRun run;
        const std::string log = (run.Signs / "flushes").string();
        std::vector<std::pair<const char*, std::string>> environment = {
            {"ZESTAWNIK_TEST_FSYNC_LOG", log}};
        if (c.Variable != nullptr) {
            environment.emplace_back(c.Variable, "1");
        }
        const pid_t child = run.Start(environment);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        EXPECT_EQ(ReadFileBytes(log), c.Flushes);
        EXPECT_EQ(ReadFileBytes(run.Logs / ListName), "Q1AA        \r\nQ2BBB       \r\n");
        EXPECT_EQ(NamesIn(run.Logs.Path()), (TNames{"a.log", "b.log", ListName}));
    }
}

// With the QSO check (and the workbook, where the build has it) every output is made whole beside
// its target and flushed before the first is put in place; then the workbook, the list, the
// reports and the check's table are put in place with interrupts held back, and the earlier
// reports are removed. An interrupt at any step before the first rename leaves every earlier
// output as it was; one that comes while they are renamed ends the run only once all are, and
// one after it finds them all new. No hidden folder or file is left either way.
TEST(StoppedRun, AnInterruptLeavesTheOutputsOfOneRunTogether) {
    const struct {
        const char* Call;
        const char* Step;
        bool NewOutputs;
    } cases[] = {
        {"openat", "a report's file made, the others still being made", false},
        {"syncfs", "the reports flushed", false},
        {"fsync#1", "the check's table flushed", false},
#ifdef ZESTAWNIK_WORKBOOK
        {"fsync#2", "the workbook flushed", false},
        {"fsync#3", "the list flushed", false},
        {"rename#2", "the workbook renamed, the list being renamed", true},
#else
        {"fsync#2", "the list flushed", false},
        {"rename#1", "the list being renamed", true},
#endif
        {"unlinkat", "the earlier reports removed", true},
    };
    for (const auto& c : cases) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
            SCOPED_TRACE(std::string(c.Step) + ", " + strsignal(signal));
            const TStoppedRun run;
            run.Logs.Write("a.log", "CALLSIGN: Q1AA\r\n"
                                    "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BBB 599 001\r\n");
            run.Logs.Write("b.log", "CALLSIGN: Q2BBB\r\n"
                                    "QSO: 14025 CW 2026-03-01 0700 Q2BBB 599 001 Q1AA 599 001\r\n"
                                    "QSO: 14025 CW 2026-03-01 0710 Q2BBB 599 002 Q3CC 599 001\r\n");
            run.Logs.Write("lista kontrola.txt", "earlier table");
            fs::create_directory(run.Logs / "lista raporty");
            for (const char* name : {"Q1AA.txt", "Q7XX.txt", "Q8YY.txt", "Q9ZZ.txt"}) {
                run.Logs.Write("lista raporty/" + std::string(name), "Kontrola QSO: (earlier)");
            }
            TNames options = {"--check"};
            TNames outputs = {"a.log", "b.log", "lista kontrola.txt", "lista raporty", ListName};
#ifdef ZESTAWNIK_WORKBOOK
            run.Logs.Write("lista.xlsx", "earlier workbook");
            options.emplace_back("--xlsx");
            outputs.emplace_back("lista.xlsx");
#endif
            const pid_t child = run.StartHeld(false, options, c.Call);

            EXPECT_EQ(TStoppedRun::Stop(child, signal), signal);

            EXPECT_EQ(NamesIn(run.Logs.Path()), outputs);
            EXPECT_EQ(ReadFileBytes(run.Logs / ListName) == EarlierList, !c.NewOutputs);
            EXPECT_EQ(ReadFileBytes(run.Logs / "lista kontrola.txt") == "earlier table",
                      !c.NewOutputs);
#ifdef ZESTAWNIK_WORKBOOK
            EXPECT_EQ(ReadFileBytes(run.Logs / "lista.xlsx") == "earlier workbook", !c.NewOutputs);
#endif
            const TNames reports = c.NewOutputs
                                       ? TNames{"Q1AA.txt", "Q2BBB.txt"}
                                       : TNames{"Q1AA.txt", "Q7XX.txt", "Q8YY.txt", "Q9ZZ.txt"};
            EXPECT_EQ(NamesIn(run.Logs / "lista raporty"), reports);
            EXPECT_EQ(ReadFileBytes(run.Logs / "lista raporty/Q1AA.txt") ==
                          "Kontrola QSO: (earlier)",
                      !c.NewOutputs);
        }
    }
}

#ifdef ZESTAWNIK_WORKBOOK
// The workbook is written in a private folder beside it, with the list's temporary file beside it
// too where no unnamed one can be made; an interrupt removes them all.
TEST(StoppedRun, AnInterruptRemovesTheWorkbooksPrivateFolder) {
    for (const bool refuseUnnamed : {false, true}) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
            SCOPED_TRACE(std::string(strsignal(signal)) +
                         (refuseUnnamed ? ", named temporary list" : ", unnamed temporary list"));
            const TStoppedRun run;
            run.Logs.Write("lista.xlsx", "earlier workbook");
            const pid_t child = run.StartHeld(refuseUnnamed, {"--xlsx"});
            EXPECT_EQ(NamesIn(run.Logs.Path(), ".").size(), refuseUnnamed ? 2U : 1U);

            EXPECT_EQ(TStoppedRun::Stop(child, signal), signal);

            EXPECT_EQ(NamesIn(run.Logs.Path()), (TNames{"a.log", "b.log", ListName, "lista.xlsx"}));
            EXPECT_EQ(ReadFileBytes(run.Logs / ListName), EarlierList);
            EXPECT_EQ(ReadFileBytes(run.Logs / "lista.xlsx"), "earlier workbook");
        }
    }
}

// The workbook is put in place as the list is, and both reach the disk before either is renamed;
// each rename is followed by the flush of its folder.
TEST(StoppedRun, AFinishedRunFlushesTheWorkbookAndTheListBeforeRenamingEither) {
    const TStoppedRun run;
    const std::string log = (run.Signs / "flushes").string();
    const pid_t child = run.Start({{"ZESTAWNIK_TEST_FSYNC_LOG", log}}, {"--xlsx"});
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(ReadFileBytes(log), "file\nfile\nfolder\nfolder\n");
    EXPECT_EQ(NamesIn(run.Logs.Path()), (TNames{"a.log", "b.log", ListName, "lista.xlsx"}));
}
#endif

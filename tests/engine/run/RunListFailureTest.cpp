// SPDX-License-Identifier: GPL-3.0-or-later

// Runs that must stop: a log gone, or swapped for a folder, a pipe or a device, after the
// listing; a log that cannot be opened or read; a folder that cannot be listed; a list that
// cannot be written. Each throws the failure, whose message names the file and the reason, and
// leaves the earlier list as it was and no temporary file behind.

#include "Fifos.h"
#include "FolderNames.h"
#include "PipeWatchdog.h"
#include "RecordingProgress.h"
#include "RunFailure.h"
#include "SystemProbes.h"
#include "TempFolder.h"
#include "TestRequest.h"
#include "Unprivileged.h"
#include "Utf8Path.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view EarlierList = "Q9ZZ       \r\n";
constexpr const char* ListName = "zestawnik 20.12.2026.txt";

// A folder of two logs, a file that is no log and the list an earlier run wrote, inside a root
// that also takes chosen targets. The second log's name is also a format string: nothing may read
// it as one.
struct TFailingRun {
    TFailingRun() {
        fs::create_directory(Logs);
        Root.Write("logs/a.log", "CALLSIGN: Q1AA\r\n");
        Root.Write("logs/b%s%n.log", "CALLSIGN: Q2BBB\r\n");
        Root.Write("logs/c.txt", "");
        Root.Write(std::string("logs/") + ListName, EarlierList);
    }

    // Removes the log, and has make put something else at its name, once the folder is listed and
    // before any log is read.
    void SwapBeforeReading(const std::string& log, std::function<void(const fs::path&)> make) {
        Progress.BeforeReading = [this, log, make = std::move(make)] {
            fs::remove(Logs / log);
            make(Logs / log);
        };
    }

    TTempFolder Root;
    fs::path Logs = Root / "logs";
    TRunRequest Request = TestRequest(Logs);
    TRecordingProgress Progress;
#ifdef _WIN32
    // A file another program holds open, closed before the folder goes.
    std::shared_ptr<void> HeldOpen;
#endif
};

// What the failed run told: its message, and how many entries it walked.
std::string Outcome(TFailingRun& run) {
    std::string outcome = RunFailure(run.Request, run.Progress);
    outcome += " | walked " + std::to_string(run.Progress.Positions.size());
    return outcome;
}

constexpr fs::perms ReadOnlyFolder =
    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec;

struct TFailureCase {
    const char* Name;
    std::function<void(TFailingRun&)> Prepare;
    // The message: the operation, then the file (under the root) and the reason.
    std::string_view Operation;
    std::string_view File;
    std::string_view Reason;
    // How many entries the run had walked when it stopped.
    std::size_t Walked = 0;
    // Run without root's rights, so that permission bits hold.
    bool Unprivileged = false;
    // What the case needs of the system; the case is skipped where the system lacks it.
    std::vector<TCapability> Needs = {};
    // A pipe (under the root) that the run must never open.
    std::string_view Pipe = {};
    // Files (under the root) that must still hold the earlier list.
    std::vector<std::string> Kept = {std::string("logs/") + ListName};
};

const TFailureCase FailureCases[] = {
    {.Name = "log gone after the listing",
     .Prepare =
         [](TFailingRun& run) { run.SwapBeforeReading("b%s%n.log", [](const fs::path&) {}); },
     .Operation = "Nie można otworzyć pliku",
     .File = "logs/b%s%n.log",
     .Reason = "nie ma takiego pliku ani katalogu",
     .Walked = 2},
    {.Name = "log swapped for a folder",
     .Prepare =
         [](TFailingRun& run) {
             run.SwapBeforeReading("a.log", [](const fs::path& log) { fs::create_directory(log); });
         },
#ifdef _WIN32
     // Windows opens no folder as a file.
     .Operation = "Nie można otworzyć pliku",
#else
     .Operation = "Nie można odczytać pliku",
#endif
     .File = "logs/a.log",
     .Reason = "jest katalogiem",
     .Walked = 1},
    // Opened plainly, the pipe would hold the run until someone wrote to it, and the device would
    // give its endless bytes.
    {.Name = "log swapped for a pipe",
     .Prepare =
         [](TFailingRun& run) {
             run.SwapBeforeReading("b%s%n.log", [](const fs::path& log) {
                 ASSERT_EQ(MakeFifo(log), std::error_code());
             });
         },
     .Operation = "Nie można otworzyć pliku",
     .File = "logs/b%s%n.log",
     .Reason = "nie jest zwykłym plikiem",
     .Walked = 2,
     .Needs = {TCapability::Fifos},
     .Pipe = "logs/b%s%n.log"},
    {.Name = "log swapped for a link to a device",
     .Prepare =
         [](TFailingRun& run) {
             run.SwapBeforeReading(
                 "b%s%n.log", [](const fs::path& log) { fs::create_symlink("/dev/zero", log); });
         },
     .Operation = "Nie można otworzyć pliku",
     .File = "logs/b%s%n.log",
     .Reason = "nie jest zwykłym plikiem",
     .Walked = 2,
     .Needs = {TCapability::SymbolicLinks, TCapability::Devices}},
    // The system lists it as a regular file, opens it, and fails every read of its first bytes:
    // page 0 of the process is never mapped.
    {.Name = "log whose every read fails",
     .Prepare = [](TFailingRun& run) { fs::create_symlink("/proc/self/mem", run.Logs / "c.log"); },
     .Operation = "Nie można odczytać pliku",
     .File = "logs/c.log",
     .Reason = "błąd wejścia-wyjścia",
     .Walked = 3,
     .Needs = {TCapability::SymbolicLinks, TCapability::ProcFiles}},
    {.Name = "log without the right to read it",
     .Prepare =
         [](TFailingRun& run) {
             fs::permissions(run.Logs, fs::perms::all);
             fs::permissions(run.Logs / "b%s%n.log", fs::perms::none);
         },
     .Operation = "Nie można otworzyć pliku",
     .File = "logs/b%s%n.log",
     .Reason = "brak uprawnień",
     .Walked = 2,
     .Unprivileged = true,
     .Needs = {TCapability::PosixRights}},
    {.Name = "folder without the right to list it",
     .Prepare = [](TFailingRun& run) { fs::permissions(run.Logs, fs::perms::none); },
     .Operation = "Nie można odczytać katalogu",
     .File = "logs",
     .Reason = "brak uprawnień",
     .Walked = 0,
     .Unprivileged = true,
     .Needs = {TCapability::PosixRights}},
    {.Name = "missing folder",
     .Prepare = [](TFailingRun& run) { run.Request.Folder = run.Root / "gone"; },
     .Operation = "Nie można odczytać katalogu",
     .File = "gone",
     .Reason = "nie ma takiego pliku ani katalogu",
     .Walked = 0},
    {.Name = "file given as the folder",
     .Prepare = [](TFailingRun& run) { run.Request.Folder = run.Logs / "c.txt"; },
     .Operation = "Nie można odczytać katalogu",
     .File = "logs/c.txt",
     .Reason = "nie jest katalogiem",
     .Walked = 0},
    // Found before any log is read, as every target that could not be replaced.
    {.Name = "folder at the list's name",
     .Prepare =
         [](TFailingRun& run) {
             fs::remove(run.Logs / ListName);
             fs::create_directory(run.Logs / ListName);
             run.Root.Write(std::string("logs/") + ListName + "/inside.txt", EarlierList);
         },
     .Operation = "Nie można zapisać pliku",
     .File = "logs/zestawnik 20.12.2026.txt",
     .Reason = "jest katalogiem",
     .Walked = 0,
     .Kept = {std::string("logs/") + ListName + "/inside.txt"}},
#ifdef _WIN32
    // Opened with no sharing, as some editors and copying programs open a file.
    {.Name = "log held open by another program",
     .Prepare =
         [](TFailingRun& run) {
             const HANDLE held = CreateFileW((run.Logs / "b%s%n.log").c_str(), GENERIC_READ, 0,
                                             nullptr, OPEN_EXISTING, 0, nullptr);
             ASSERT_NE(held, INVALID_HANDLE_VALUE);
             run.HeldOpen.reset(held, &CloseHandle);
         },
     .Operation = "Nie można otworzyć pliku",
     .File = "logs/b%s%n.log",
     .Reason = "plik jest otwarty w innym programie",
     .Walked = 2},
    {.Name = "read-only earlier list",
     .Prepare =
         [](TFailingRun& run) {
             ASSERT_TRUE(
                 SetFileAttributesW((run.Logs / ListName).c_str(), FILE_ATTRIBUTE_READONLY));
         },
     .Operation = "Nie można zapisać pliku",
     .File = "logs/zestawnik 20.12.2026.txt",
     .Reason = "plik jest tylko do odczytu",
     .Walked = 0},
    // A program that shares it with no one (a spreadsheet with the list open) keeps Windows from
    // replacing it, which Windows calls "access denied".
    {.Name = "earlier list held open by another program",
     .Prepare =
         [](TFailingRun& run) {
             const HANDLE held = CreateFileW((run.Logs / ListName).c_str(), GENERIC_READ, 0,
                                             nullptr, OPEN_EXISTING, 0, nullptr);
             ASSERT_NE(held, INVALID_HANDLE_VALUE);
             run.HeldOpen.reset(held, &CloseHandle);
         },
     .Operation = "Nie można zapisać pliku",
     .File = "logs/zestawnik 20.12.2026.txt",
     .Reason = "plik jest otwarty w innym programie",
     .Walked = 0,
     // Held open, it cannot be read back either.
     .Kept = {}},
    // Not listed, and not to be replaced unseen.
    {.Name = "hidden earlier list",
     .Prepare =
         [](TFailingRun& run) {
             ASSERT_TRUE(SetFileAttributesW((run.Logs / ListName).c_str(), FILE_ATTRIBUTE_HIDDEN));
         },
     .Operation = "Nie można zapisać pliku",
     .File = "logs/zestawnik 20.12.2026.txt",
     .Reason = "plik jest ukryty",
     .Walked = 0},
#endif
    {.Name = "folder at the chosen target",
     .Prepare =
         [](TFailingRun& run) {
             fs::create_directory(run.Root / "lista.txt");
             run.Request.Target.File = run.Root / "lista.txt";
         },
     .Operation = "Nie można zapisać pliku",
     .File = "lista.txt",
     .Reason = "jest katalogiem",
     .Walked = 0},
    // The list would replace the log it is made from; the run stops before reading any log.
    {.Name = "chosen target one of the logs",
     .Prepare =
         [](TFailingRun& run) {
             run.Root.Write("logs/b%s%n.log", EarlierList);
             run.Request.Target.File = run.Logs / "b%s%n.log";
         },
     .Operation = "Nie można zapisać pliku",
     .File = "logs/b%s%n.log",
     .Reason = "to jeden z czytanych logów",
     .Walked = 0,
     .Kept = {std::string("logs/") + ListName, "logs/b%s%n.log"}},
    {.Name = "chosen target a link to one of the logs",
     .Prepare =
         [](TFailingRun& run) {
             run.Root.Write("logs/a.log", EarlierList);
             fs::create_symlink(run.Logs / "a.log", run.Root / "lista.txt");
             run.Request.Target.File = run.Root / "lista.txt";
         },
     .Operation = "Nie można zapisać pliku",
     .File = "lista.txt",
     .Reason = "to jeden z czytanych logów",
     .Walked = 0,
     .Needs = {TCapability::SymbolicLinks},
     .Kept = {std::string("logs/") + ListName, "logs/a.log"}},
    {.Name = "chosen target in a missing folder",
     .Prepare =
         [](TFailingRun& run) { run.Request.Target.File = run.Root / "missing" / "lista.txt"; },
     .Operation = "Nie można zapisać pliku",
     .File = "missing/lista.txt",
     .Reason = "nie ma takiego pliku ani katalogu",
     .Walked = 0},
    {.Name = "read-only source folder",
     .Prepare = [](TFailingRun& run) { fs::permissions(run.Logs, ReadOnlyFolder); },
     .Operation = "Nie można zapisać pliku",
     .File = "logs/zestawnik 20.12.2026.txt",
     .Reason = "brak uprawnień",
     .Walked = 0,
     .Unprivileged = true,
     .Needs = {TCapability::PosixRights}},
    {.Name = "chosen target in a read-only folder",
     .Prepare =
         [](TFailingRun& run) {
             fs::create_directory(run.Root / "read-only");
             run.Root.Write("read-only/lista.txt", EarlierList);
             fs::permissions(run.Root / "read-only", ReadOnlyFolder);
             run.Request.Target.File = run.Root / "read-only" / "lista.txt";
         },
     .Operation = "Nie można zapisać pliku",
     .File = "read-only/lista.txt",
     .Reason = "brak uprawnień",
     .Walked = 0,
     .Unprivileged = true,
     .Needs = {TCapability::PosixRights},
     .Kept = {std::string("logs/") + ListName, "read-only/lista.txt"}},
};

// A failing case shows as its name when GoogleTest prints it.
void PrintTo(const TFailureCase& c, std::ostream* out) {
    *out << c.Name;
}

class RunListFailure : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(RunListFailure, StopsTheRunNamingTheFileAndKeepsWhatWasThere) {
    const TFailureCase& c = GetParam();
    if (const std::string lacking = Lacking(c.Needs); !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    TFailingRun run;
    c.Prepare(run);
    std::optional<TPipeWatchdog> watchdog;
    if (!c.Pipe.empty()) {
        watchdog.emplace(run.Root / c.Pipe);
    }

    const auto outcome = [&] { return Outcome(run); };
    const std::string result = c.Unprivileged ? RunUnprivileged(outcome) : outcome();
    EXPECT_EQ(result, std::string(c.Operation) + " " +
                          PathToUtf8(fs::path(run.Root / c.File).make_preferred()) + ": " +
                          std::string(c.Reason) + ". | walked " + std::to_string(c.Walked));

    if (watchdog) {
        EXPECT_FALSE(watchdog->Stop()) << "the pipe was opened";
    }
    for (const auto& entry : fs::directory_iterator(run.Root.Path())) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    for (const std::string& kept : c.Kept) {
        EXPECT_EQ(ReadFileBytes(run.Root / kept), EarlierList) << kept;
    }
    EXPECT_EQ(TemporaryFilesIn(run.Logs), std::vector<std::string>{});
    if (!run.Request.Target.File.empty() &&
        fs::is_directory(run.Request.Target.File.parent_path())) {
        EXPECT_EQ(TemporaryFilesIn(run.Request.Target.File.parent_path()),
                  std::vector<std::string>{});
    }
}

// Each case named after what it does to the run, as the test's name shows it.
std::string CaseName(const ::testing::TestParamInfo<TFailureCase>& info) {
    std::string name;
    bool upper = true;
    for (const char c : std::string_view(info.param.Name)) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(RunList, RunListFailure, ::testing::ValuesIn(FailureCases), CaseName);

} // namespace

// Several logs fail, the later ones while a long first log is still being read on another thread:
// the run names the first failing log in reading order, however many logs it reads at a time, and
// walks no entry past it.
TEST(RunList, OfSeveralFailingLogsTheFirstInReadingOrderIsNamed) {
    for (const std::size_t jobs : {1u, 2u, 3u, 8u, 64u}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        TFailingRun run;
        std::string longLog = "CALLSIGN: Q3CC\r\n";
        while (longLog.size() < 16 * 1024 * 1024) {
            longLog += "QSO: 14000 CW 2026-12-05 1200 Q3CC 599 001 Q9ZZ 599 001\r\n";
        }
        run.Root.Write("logs/0.log", longLog);
        fs::create_directory(run.Logs / "d.log");
        // Only Linux has a file whose every read fails; the folder at d.log fails already.
        if (SystemCan(TCapability::SymbolicLinks) && SystemCan(TCapability::ProcFiles)) {
            fs::create_symlink("/proc/self/mem", run.Logs / "e.log");
        }
        for (const char* gone : {"f.log", "g.log", "h.log"}) {
            run.Root.Write(std::string("logs/") + gone, "CALLSIGN: Q4DD\r\n");
        }
        run.Request.ReadingJobs = jobs;
        // Listed, then gone before any log is read: b%s%n.log and f.log to h.log.
        run.Progress.BeforeReading = [&] {
            for (const char* gone : {"b%s%n.log", "f.log", "g.log", "h.log"}) {
                fs::remove(run.Logs / gone);
            }
        };

        EXPECT_EQ(Outcome(run), "Nie można otworzyć pliku " + (run.Logs / "b%s%n.log").string() +
                                    ": nie ma takiego pliku ani katalogu. | walked 3");
        EXPECT_EQ(ReadFileBytes(run.Logs / ListName), EarlierList);
        EXPECT_EQ(TemporaryFilesIn(run.Logs), std::vector<std::string>{});
    }
}

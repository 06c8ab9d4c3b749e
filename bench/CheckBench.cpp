// SPDX-License-Identifier: GPL-3.0-or-later

// zestawnik-bench-check: times the QSO cross-check alone (gathering the QSO lines while the logs
// are read, the check, its table and reports) on generated contests, against merely reading the
// same logs.

#include "ContestFolder.h"
#include "FolderListing.h"
#include "LogFile.h"
#include "MemoryFolders.h"
#include "ParallelTasks.h"
#include "ReadFloor.h"
#include "ReadingJobs.h"
#include "ResidentMemory.h"
#include "TextHelpers.h"
#include "Timing.h"
#include "crosscheck/CheckTexts.h"
#include "crosscheck/CrossCheck.h"
#include "crosscheck/EntrantReport.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// A contest that can be asked for by name. Name is the word on the command line and also the start
// of the generated folder's name; Shape is what WriteContestFolder gets.
struct TNamedContest {
    std::string Name;
    TContestShape Shape;
};

// The names are written out again in main, in the list of accepted words, in the filter after the
// memory shapes and in the default, so a new row needs them there too. The folder's name holds the
// contest's name and the seed but not the shape: after a change of the numbers here, a folder left
// by --keep is still the old contest.
const std::vector<TNamedContest> Contests = {
    {"1200", {1'200, 183}},
    {"10k", {10'000, 200}},
};

// Gives bare names, not paths: callers join them to the folder. The order is that of
// ListFolderFiles, and GatherQsos adds the logs in it.
std::vector<std::string> LogNames(const std::filesystem::path& folder) {
    std::vector<std::string> names = ListFolderFiles(folder);
    std::erase_if(names, [](const std::string& name) { return !IsLogFileName(name); });
    return names;
}

// Every log read once, its QSO lines gathered as a run gathers them.
TCheckInput GatherQsos(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    TCheckInput input;
    // One buffer serves all the logs, so that the timed gathering does not pay for a new one with
    // each file.
    std::vector<char> buffer(LogReadBufferSize);
    for (const std::string& name : names) {
        // Both start anew for each log, so nothing carries over from the one before; a log without
        // a CALLSIGN line is added with an empty call.
        TLogQsos qsos;
        std::string call;
        const TLogLinesRead read =
            ReadLogLines(folder / name, buffer, [&](std::string_view line, std::uint64_t offset) {
                // Matched from the line's first character and in capitals. When a log has several
                // such lines, the last one gives the call, as each overwrites the one before.
                if (line.starts_with("CALLSIGN:")) {
                    call = RemoveAllSpaces(ValueAfterColon(line));
                }
                qsos.Take(line, offset);
            });
        // Added after the whole log is read, because the code page and the text's start come with
        // the result of the reading, and the call may stand on any line.
        input.AddLog(name, call, qsos, read.CodePage, {read.Identity, read.TextStart, read.Utf16});
    }
    // Called once, after the last log and before the input is handed to CrossCheck.
    input.Finish();
    return input;
}

// The check's files as bytes: the table and every checked log's report, the reports made and
// their lines read on the threads as a run makes them. Returns their size.
std::size_t WriteTexts(const std::filesystem::path& folder, const TCheckInput& input,
                       const TCheckResult& result, std::size_t jobs) {
    // One slot for each log, made before the threads start: each log belongs to one piece, so the
    // threads write to different elements and need no lock. A log that was not checked leaves its
    // slot at 0.
    std::vector<std::size_t> sizes(input.Logs().size());
    RunInPieces(sizes.size(), jobs, [&](std::size_t first, std::size_t last) {
        // Each piece opens its own reader of quoted lines, so that no reader is shared between
        // threads.
        const std::unique_ptr<TQuotedLines> lines = QuotedLinesOfLogs(folder, input);
        for (std::size_t log = first; log < last; ++log) {
            if (result.Logs[log].Checked) {
                // The bytes are counted and dropped, so the time is that of making the report,
                // without writing it to the disk.
                WriteEntrantReport(input, result, log, *lines,
                                   [&](std::string_view bytes) { sizes[log] += bytes.size(); });
            }
        }
    });
    // The table's size is the starting value of the sum: a table of 5000 bytes with reports of
    // 300, 0 and 200 gives 5500. The table is made here, on the calling thread.
    return std::accumulate(sizes.begin(), sizes.end(), CheckTable(input, result).size());
}

// Medians in seconds, in the order of the steps that Time runs; main turns them into milliseconds.
struct TTimes {
    double Read = 0;
    double Gather = 0;
    double Check = 0;
    double Texts = 0;
};

// Times four steps that feed one another: the gathering fills the input that the check reads, and
// the check fills the result that the texts are made from. Their order in the list must therefore
// stay, and the medians come back by the same positions.
TTimes Time(const std::filesystem::path& folder, int repeats, std::size_t jobs) {
    const std::vector<std::string> names = LogNames(folder);
    std::vector<std::filesystem::path> paths;
    for (const std::string& name : names) {
        // The paths are joined beforehand, so that the first step times the reading alone.
        paths.push_back(folder / name);
    }
    std::optional<TCheckInput> input;
    std::optional<TCheckResult> result;
    const std::vector<double> medians = MedianSeconds(
        repeats,
        {[&] { ReadEveryByte(paths); }, [&] { input.emplace(GatherQsos(folder, names)); },
         [&] { result.emplace(CrossCheck(*input, {}, jobs)); },
         [&] { WriteTexts(folder, *input, *result, jobs); }},
        [&](std::size_t step) {
            // The last round's check is let go before the next, untimed.
            if (step == 0) {
                // Without this, emplace would destroy the old input and result inside the timed
                // steps, and their freeing would count as gathering and checking.
                result.reset();
                input.reset();
            }
        });
    return {.Read = medians[0], .Gather = medians[1], .Check = medians[2], .Texts = medians[3]};
}

// One check in this process, for its memory: the resident KiB before it and the peak after.
int MemoryOf(const std::filesystem::path& folder, std::size_t jobs) {
    // Taken before the folder is listed, so that the difference from the peak covers the names,
    // the input, the result and the texts.
    const std::size_t base = ResidentKiB("VmRSS:");
    const std::vector<std::string> names = LogNames(folder);
    const TCheckInput input = GatherQsos(folder, names);
    const TCheckResult result = CrossCheck(input, {}, jobs);
    WriteTexts(folder, input, result, jobs);
    // VmHWM is the highest resident size the process has ever had, so it is read after the last
    // piece of work, and the check needs a process that did nothing large before it. The line
    // holds the base first, then the peak.
    std::printf("%zu %zu\n", base, ResidentKiB("VmHWM:"));
    return 0;
}

// Prints the completion paragraph and the report of the first checked log with a problem of
// every kind the folder has, or else of the first.
void Show(const std::filesystem::path& folder) {
    const std::vector<std::string> names = LogNames(folder);
    const TCheckInput input = GatherQsos(folder, names);
    const TCheckResult result = CrossCheck(input, {});
    std::printf("%s\n\n", CheckParagraph(SummaryOf(input, result)).c_str());
    std::size_t shown = 0;
    std::size_t bestKinds = 0;
    for (std::size_t log = 0; log < input.Logs().size(); ++log) {
        if (!result.Logs[log].Checked) {
            continue;
        }
        const TLogCounts n = CountLog(input, result, log);
        // One flag for each kind of problem, whatever its number: a log with 40 busted calls and
        // nothing else counts as one kind, a log with one dupe and one unique as two.
        const bool kinds[] = {
            n.NotInLog > 0, n.BustedCall > 0, n.Unique > 0,          n.NoPartnerLog > 0,
            n.Dupes > 0,    n.Unreadable > 0, n.ExchangeDiffers > 0, result.Logs[log].Offset != 0};
        const auto count =
            static_cast<std::size_t>(std::count(std::begin(kinds), std::end(kinds), true));
        // Strictly greater, so the earliest log wins a tie: kinds of 0, 3, 5 and 5 show the third
        // log. When no checked log has a problem, shown stays at 0.
        if (count > bestKinds) {
            bestKinds = count;
            shown = log;
        }
    }
    const std::string report =
        EntrantReport(input, result, shown, *QuotedLinesOfLogs(folder, input));
    std::fwrite(report.data(), 1, report.size(), stdout);
}

// What one run of a program took besides its wall time.
struct TRunUsage {
    std::size_t PeakKiB = 0;
    double CpuSeconds = 0;
};

// One run of the command-line program on the folder, its output thrown away.
TRunUsage RunProgramUsage(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // The strings own the characters that argv points into, so the list is filled before the first
    // pointer is taken: a later insertion could move the strings and leave the pointers dangling.
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams are discarded, so a failing run shows here by its status and the command line
    // in the exception, not by its own message.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // posix_spawn takes a path and does not search PATH, and it returns the error number instead
    // of setting errno.
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    // Released before the result is looked at, so that the throw below does not leak it.
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child, where getrusage with RUSAGE_CHILDREN would mix in the
    // children waited for earlier and keep the largest peak among them.
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string run = program;
        for (const std::string& argument : arguments) {
            run += " " + argument;
        }
        throw std::runtime_error("the run failed: " + run);
    }
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    // Linux gives ru_maxrss in KiB. The CPU time is user and system time over all the threads, so
    // it can exceed the wall time of the same run.
    return {static_cast<std::size_t>(usage.ru_maxrss),
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// Its peak resident memory in KiB.
std::size_t RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    return RunProgramUsage(program, arguments).PeakKiB;
}

// Whole runs of the command line on the folder, with the check and without, each from a folder
// without the files of an earlier run: the medians of the times, and the peak memory.
struct TRunTimes {
    // The times are medians in seconds, but the peaks are the greatest of all the repeats.
    double Plain = 0;
    double Check = 0;
    std::size_t PlainKiB = 0;
    std::size_t CheckKiB = 0;
};

// Deletes what a run left: files and folders whose names start with "zestawnik " (the space
// included). The generated logs must not be named so. A result folder may have files in it, hence
// remove_all.
void RemoveRunFiles(const std::filesystem::path& folder) {
    for (const auto& name : ListFolderFiles(folder)) {
        if (name.starts_with("zestawnik ")) {
            std::filesystem::remove(folder / name);
        }
    }
    for (const auto& name : ListSubFolders(folder)) {
        if (name.starts_with("zestawnik ")) {
            std::filesystem::remove_all(folder / name);
        }
    }
}

// Both kinds of run get the same number of threads, so that --check is the one difference between
// them.
TRunTimes TimeRuns(const std::string& program, const std::filesystem::path& folder, int repeats,
                   std::size_t jobs) {
    const std::string threads = std::to_string(jobs);
    TRunTimes times;
    const std::vector<double> medians = MedianSeconds(
        repeats,
        {[&] {
             times.PlainKiB =
                 std::max(times.PlainKiB, RunProgram(program, {"-j", threads, folder.string()}));
         },
         [&] {
             times.CheckKiB = std::max(
                 times.CheckKiB, RunProgram(program, {"-j", threads, "--check", folder.string()}));
         }},
        [&](std::size_t) { RemoveRunFiles(folder); });
    // The hook clears the folder ahead of a run, so the files of the very last one are still there
    // and are removed here, before the folder is measured further or kept.
    RemoveRunFiles(folder);
    times.Plain = medians[0];
    times.Check = medians[1];
    return times;
}

// Whole runs with the check and scoring by each rules file against the check alone, by turns, the
// contest's calls placed by its own country file: the medians of wall and CPU time, and the peaks.
void TimeScoring(const std::string& program, const std::filesystem::path& folder,
                 const std::filesystem::path& countries, const std::vector<std::string>& rules,
                 int repeats, std::size_t jobs) {
    const std::string threads = std::to_string(jobs);
    // The first run is the check alone, the base of the comparison; run r after it belongs to
    // rules[r - 1].
    std::vector<std::vector<std::string>> runs = {{"-j", threads, "--check", folder.string()}};
    for (const std::string& file : rules) {
        runs.push_back({"-j", threads, "--check", "--rules",
                        std::filesystem::absolute(file).string(), "--cty", countries.string(),
                        folder.string()});
    }
    std::vector<std::vector<double>> cpu(runs.size());
    std::vector<std::size_t> peaks(runs.size());
    std::vector<std::function<void()>> steps;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        // r is captured by value, because the steps are called after the loop has ended; the rest
        // is captured by reference and outlives them. MedianSeconds gives the wall time, so each
        // step collects its CPU time and peak itself.
        steps.emplace_back([&, r] {
            const TRunUsage usage = RunProgramUsage(program, runs[r]);
            cpu[r].push_back(usage.CpuSeconds);
            peaks[r] = std::max(peaks[r], usage.PeakKiB);
        });
    }
    const std::vector<double> medians =
        MedianSeconds(repeats, steps, [&](std::size_t) { RemoveRunFiles(folder); });
    RemoveRunFiles(folder);
    const double checkCpu = Median(cpu[0]);
    std::printf("      --check: %.0f ms, CPU %.0f ms, peak %.1f MiB\n", medians[0] * 1e3,
                checkCpu * 1e3, static_cast<double>(peaks[0]) / 1024);
    for (std::size_t r = 1; r < runs.size(); ++r) {
        const double ruleCpu = Median(cpu[r]);
        // Ratios are to the check alone: 1200 ms against 1000 ms shows 1.200x. The last figure is
        // the difference of the peaks, 112640 KiB against 102400 giving (+10.0). Each peak becomes
        // a double before the subtraction, as an unsigned difference would wrap when the scoring
        // run took less.
        std::printf("      --check --rules %s: %.0f ms (%.3fx), CPU %.0f ms (%.3fx), peak %.1f MiB "
                    "(%+.1f)\n",
                    std::filesystem::path(rules[r - 1]).filename().c_str(), medians[r] * 1e3,
                    medians[r] / medians[0], ruleCpu * 1e3, ruleCpu / checkCpu,
                    static_cast<double>(peaks[r]) / 1024,
                    (static_cast<double>(peaks[r]) - static_cast<double>(peaks[0])) / 1024);
    }
    std::fflush(stdout);
}

// The folder of the generated logs, written unless an earlier call kept it.
template <class Write>
TContestWritten GeneratedFolder(const std::filesystem::path& folder, Write&& write) {
    // The mark is made after the last log is written, so a folder without it is unfinished or
    // missing and is generated anew from nothing.
    const std::filesystem::path complete = folder / ".complete";
    TContestWritten written;
    if (!std::filesystem::exists(complete)) {
        std::filesystem::remove_all(folder);
        // Written by a child process: the peak of a run spawned later counts this process's own,
        // which the generator's tables would swell.
        const pid_t child = fork();
        if (child == 0) {
            // This assignment stays in the child's copy of the memory; the parent gets the counts
            // from the mark. An exception here climbs to main's catch in the child, which ends it
            // with 1, and the parent then throws as well.
            written = write();
            // The temporary stream closes at the end of this statement, so the counts are on file
            // before _Exit, which runs no destructors.
            std::ofstream(complete) << written.QsoLines << " " << written.Bytes << "\n";
            // _Exit, not exit: the child holds a copy of the parent's stdout buffer, and flushing
            // it would print a waiting table heading twice.
            std::_Exit(0);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            throw std::runtime_error("cannot write " + folder.string());
        }
    }
    // Read back for a new folder and a kept one alike, in the order they were written: the QSO
    // lines, then the bytes.
    std::ifstream(complete) >> written.QsoLines >> written.Bytes;
    return written;
}

// Whole runs with the check on a folder of many or long quoted lines: the peak of the whole
// process against 64 MiB and 100 bytes a QSO line.
void MeasureMemoryShape(const std::string& program, const TMemoryShape& shape,
                        const std::filesystem::path& folder, std::uint64_t seed, int repeats,
                        std::size_t jobs) {
    const TContestWritten written =
        GeneratedFolder(folder, [&] { return WriteMemoryFolder(folder, shape.Name, seed); });
    const TRunTimes runs = TimeRuns(program, folder, repeats, jobs);
    // In MiB: for 10,000,000 QSO lines the lines add 953.7, and the target is 1017.7. A ratio
    // above 1 in the last column means that the run with the check took more.
    const double target = 64.0 + static_cast<double>(written.QsoLines) * 100 / (1024.0 * 1024.0);
    std::printf("%-9s %-26s %10llu %8.1f %9.2f %9.1f %9.1f %9.1f %6.2f\n", shape.Name.c_str(),
                shape.Says.c_str(), static_cast<unsigned long long>(written.QsoLines),
                static_cast<double>(written.Bytes) / (1024.0 * 1024.0), runs.Check,
                static_cast<double>(runs.PlainKiB) / 1024,
                static_cast<double>(runs.CheckKiB) / 1024, target,
                static_cast<double>(runs.CheckKiB) / 1024 / target);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Times the QSO cross-check alone on generated contests with both sides of every "
                 "QSO and errors put in, against reading the same logs.",
                 "zestawnik-bench-check");
    std::vector<std::string> selected;
    std::string data = (std::filesystem::temp_directory_path() / "zestawnik-bench-check").string();
    std::uint64_t seed = 1;
    int repeats = 3;
    bool keep = false;
    bool show = false;
    std::string memoryOf;
    std::size_t jobs = DefaultReadingJobs();
    std::string program = ZESTAWNIK_CLI;
    app.add_option("--cli", program, "the command-line program whose whole runs are timed")
        ->capture_default_str();
    // The words accepted as contests. Those of the memory shapes come from MemoryShapes, while the
    // help text below lists them by hand and has to be kept in step.
    std::vector<std::string> names = {"1200", "10k"};
    for (const TMemoryShape& shape : MemoryShapes()) {
        names.push_back(shape.Name);
    }
    app.add_option("contests", selected,
                   "contests to measure: 1200, 10k (default: both); or the memory of whole runs "
                   "with the check on many or long quoted lines: 10M-1000, 10M-1, 5M-2, 1M-same, "
                   "300-long")
        ->check(CLI::IsMember(names));
    app.add_option("--data", data, "folder for the generated logs")->capture_default_str();
    app.add_option("--seed", seed, "seed of the generated logs")->capture_default_str();
    app.add_option("--repeat", repeats, "timed checks per contest; the median is shown")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_flag("--keep", keep, "keep the generated folders for the next call");
    app.add_flag("--show", show,
                 "print the completion paragraph and one entrant's report of each contest");
    app.add_option("-j,--jobs", jobs, "threads of the check, as a run's reading jobs")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    app.add_option("--memory-of", memoryOf, "one check of the folder; prints resident KiB");
    std::vector<std::string> rules;
    // Each --rules takes a single file, so that a contest's name after it is not swallowed as
    // another; several files need the option repeated.
    app.add_option("--rules", rules,
                   "rules files: whole runs with the check and scoring by each, against the check "
                   "alone, in place of the other figures")
        ->allow_extra_args(false);
    // The macro returns from main here after --help or a wrong argument.
    CLI11_PARSE(app, argc, argv);
    // Answered before anything else is printed, so that the base and the peak are the whole
    // output, and before this process does work that would raise its peak.
    if (!memoryOf.empty()) {
        return MemoryOf(memoryOf, jobs);
    }
    try {
        bool memoryHead = false;
        // Goes through the known shapes and looks each up among the chosen ones, so the rows come
        // in the order of MemoryShapes, and a name given twice is measured once.
        for (const TMemoryShape& shape : MemoryShapes()) {
            if (std::find(selected.begin(), selected.end(), shape.Name) == selected.end()) {
                continue;
            }
            if (!memoryHead) {
                std::printf("%-9s %-26s %10s %8s %9s %9s %9s %9s %6s\n", "", "", "QSO lines", "MiB",
                            "check s", "peak", "check pk", "target", "ratio");
                memoryHead = true;
            }
            // The seed is part of the name, so that folders kept for different seeds stay apart:
            // "10M-1-seed1" and "10M-1-seed2".
            const std::filesystem::path folder =
                std::filesystem::path(data) / (shape.Name + "-seed" + std::to_string(seed));
            MeasureMemoryShape(program, shape, folder, seed, repeats, jobs);
            if (!keep) {
                std::filesystem::remove_all(folder);
            }
        }
        // Leaves the contests alone in the list. It can be empty now for two reasons, which
        // memoryHead tells apart: memory shapes alone were asked for, and the work is done, or
        // nothing was named, and both contests are measured.
        std::erase_if(selected,
                      [](const std::string& name) { return name != "1200" && name != "10k"; });
        if (memoryHead && selected.empty()) {
            return 0;
        }
        if (selected.empty()) {
            selected = {"1200", "10k"};
        }
        if (rules.empty()) {
            std::printf("%-5s %6s %9s %7s %8s %9s %8s %8s %7s %7s %7s %7s\n", "", "logs",
                        "QSO lines", "MiB", "read ms", "gather ms", "check ms", "texts ms",
                        "us/line", "peak", "base", "B/line");
        } else {
            std::printf("%-5s %6s %9s\n", "", "logs", "QSO lines");
        }
        for (const TNamedContest& contest : Contests) {
            if (std::find(selected.begin(), selected.end(), contest.Name) == selected.end()) {
                continue;
            }
            const std::filesystem::path folder =
                std::filesystem::path(data) / (contest.Name + "-seed" + std::to_string(seed));
            const TContestWritten written = GeneratedFolder(
                folder, [&] { return WriteContestFolder(folder, contest.Shape, seed); });
            if (show) {
                Show(folder);
                std::printf("\n");
            }
            if (!rules.empty()) {
                // Beside the folder, so that the run does not list it.
                const std::filesystem::path countries =
                    folder.parent_path() / (folder.filename().string() + ".cty.dat");
                // Written on every call, also beside a kept folder, as the mark in the folder says
                // nothing of this file.
                WriteContestCountryFile(countries);
                std::printf("%-5s %6zu %9llu\n", contest.Name.c_str(), LogNames(folder).size(),
                            static_cast<unsigned long long>(written.QsoLines));
                TimeScoring(program, folder, countries, rules, repeats, jobs);
                if (!keep) {
                    std::filesystem::remove_all(folder);
                    std::filesystem::remove(countries);
                }
                // The scoring figures replace the rest of the loop, which would otherwise print a
                // row of twelve columns under a heading of three.
                continue;
            }
            // The whole runs first, while this process is small: a child's peak counts the memory
            // of the process it was spawned from.
            const TRunTimes runs = TimeRuns(program, folder, repeats, jobs);
            const TTimes times = Time(folder, repeats, jobs);
            const auto [base, peak] = MemoryOfChildRun(folder, jobs);
            // The plain reading is left out, because the gathering reads the logs itself and would
            // count it twice.
            const double total = times.Gather + times.Check + times.Texts;
            const auto lines = static_cast<double>(written.QsoLines);
            // Times turn from seconds into milliseconds, memory from KiB into MiB. The last column
            // is the growth over the base for a line: a peak of 30000 KiB over a base of 6000,
            // with 240,000 lines, is 24000 * 1024 / 240000 = 102.4 bytes.
            std::printf("%-5s %6zu %9llu %7.1f %8.1f %9.1f %8.1f %8.1f %7.2f %7.1f %7.1f %7.1f\n",
                        contest.Name.c_str(), LogNames(folder).size(),
                        static_cast<unsigned long long>(written.QsoLines),
                        static_cast<double>(written.Bytes) / (1024.0 * 1024.0), times.Read * 1e3,
                        times.Gather * 1e3, times.Check * 1e3, times.Texts * 1e3,
                        total * 1e6 / lines, static_cast<double>(peak) / 1024,
                        static_cast<double>(base) / 1024,
                        static_cast<double>(peak - base) * 1024 / lines);
            // The bytes a line here compare the peaks of two whole runs, with the check and
            // without, so they show what the check adds to a run, unlike the column above, which
            // starts from a process that has read nothing.
            std::printf(
                "      run: %.1f ms (peak %.1f MiB); with --check %.1f ms (%.2fx, peak %.1f "
                "MiB, %.1f bytes a line above the run's)\n",
                runs.Plain * 1e3, static_cast<double>(runs.PlainKiB) / 1024, runs.Check * 1e3,
                runs.Check / runs.Plain, static_cast<double>(runs.CheckKiB) / 1024,
                static_cast<double>(runs.CheckKiB - runs.PlainKiB) * 1024 / lines);
            std::fflush(stdout);
            if (!keep) {
                std::filesystem::remove_all(folder);
            }
        }
    } catch (const std::exception& failure) {
        // Failures go to standard error, apart from the tables; the first one ends all the
        // measuring with status 1.
        std::fprintf(stderr, "zestawnik-bench-check: %s\n", failure.what());
        return 1;
    }
    return 0;
}

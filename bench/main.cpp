// SPDX-License-Identifier: GPL-3.0-or-later

// zestawnik-bench: times whole runs against merely reading the same logs, on generated folders.

#include "CliProgress.h"
#include "EveryColumn.h"
#include "FolderListing.h"
#include "ListFileName.h"
#include "PageCache.h"
#include "ReadFloor.h"
#include "ResidentMemory.h"
#include "RunList.h"
#include "SyntheticFolder.h"
#include "Timing.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// A run of the folder as the command line makes it, with every column.
TRunRequest BenchRequest(const std::filesystem::path& folder, std::size_t jobs) {
    // The date text is taken once, when the request is built, so repeated runs of one request
    // carry the same date even if midnight passes between them.
    return {.Folder = folder,
            .Options = EveryColumn(),
            .ReadingJobs = jobs,
            .DateText = TodayShortDate()};
}

// Name does three jobs: it is matched against the command line, begins the name of the generated
// folder and labels the printed row. Description is only printed.
struct TNamedShape {
    std::string Name;
    std::string Description;
    TFolderShape Shape;
    // Timed from a cold cache as well.
    bool Cold = false;
};

// A name here has to appear in the IsMember list and in the default selection in main too, or the
// shape cannot be asked for. The plain numbers fill TFolderShape in its declared order: in "b",
// 20'000 and 100 are the small logs and their QSO, 20 and 10'000 the large ones.
const std::vector<TNamedShape> Shapes = {
    {"a", "2,000 logs x ~200 QSO", {2'000, 200, 0, 0, 3}, true},
    {"b", "20,000 x ~100 + 20 x ~10,000", {20'000, 100, 20, 10'000, 5}, true},
    {"c", "one log of ~1 GB", {0, 0, 1, 11'500'000, 1}},
    // EDI logs against Cabrillo logs of the same size: the EDI records are shorter lines.
    {"edi",
     "20,000 EDI logs x ~158 records",
     {.SmallLogs = 20'000, .SmallLogQsos = 158, .Edi = true}},
    {"cbr", "20,000 Cabrillo logs, same MiB", {.SmallLogs = 20'000, .SmallLogQsos = 100}},
};

// The number of logs grows tenfold from row to row while the QSO per log stay at 100, so a steady
// us/log figure means that time grows in step with the number of logs. These are selected together
// as "scaling", not by their own names.
const std::vector<TNamedShape> ScalingShapes = {
    {"1k", "1,000 logs x ~100 QSO", {1'000, 100, 0, 0, 3}},
    {"10k", "10,000 logs x ~100 QSO", {10'000, 100, 0, 0, 3}},
    {"100k", "100,000 logs x ~100 QSO", {100'000, 100, 0, 0, 3}},
};

// How each folder is timed: runs and floors per median, and the run's reading threads (also the
// parallel floor's).
struct TSettings {
    // A shape timed cold as well goes through this many rounds twice, once warm and once cold.
    int Repeats = 5;
    std::size_t Jobs = DefaultReadingJobs();
};

// Medians of the timed runs and floors of one folder, in seconds.
struct TTimes {
    double Run = 0;
    double Floor = 0;
    double ParallelFloor = 0;
};

// Cold stays empty when the shape does not ask for it or the cache cannot be dropped; PrintRow
// then prints the warm row alone. The memory figures do not depend on the cache and are repeated
// on both rows.
struct TResult {
    std::size_t Logs = 0;
    std::uint64_t Bytes = 0;
    TTimes Warm;
    std::optional<TTimes> Cold;
    std::size_t PeakKiB = 0;
    std::size_t BaseKiB = 0;
};

// Runs and floors taken by turns, each from a cold cache when asked (false when the system cannot
// drop the files from it).
bool TimeRuns(const TRunRequest& request, TCliProgress& progress,
              const std::filesystem::path& folder, const std::vector<std::filesystem::path>& logs,
              const TSettings& settings, bool cold, TTimes& times) {
    // Stays true when no cold cache is asked for, so a warm call cannot report failure.
    bool dropped = true;
    // The order of the three actions fixes the indices read below: 0 is the floor, 1 the parallel
    // floor, 2 the run. Change both places together.
    const std::vector<double> medians = MedianSeconds(
        settings.Repeats,
        {[&] { ReadEveryByte(logs); }, [&] { ReadEveryByteOnThreads(logs, settings.Jobs); },
         [&] { RunList(request, progress); }},
        [&](std::size_t) {
            if (cold) {
                // The call stands left of && so that it is made even after an earlier failure; the
                // other way round, one failure would stop all later drops. Once false, the result
                // stays false.
                dropped = DropFromPageCache(folder) && dropped;
            }
        });
    times = {.Run = medians[2], .Floor = medians[0], .ParallelFloor = medians[1]};
    return dropped;
}

// The order matters: an untimed read and an untimed run come first, then the warm timings, then
// the cold ones, which push the files out of the cache again.
TResult Measure(const std::filesystem::path& folder, const TSettings& settings, bool cold,
                std::FILE* messages) {
    std::vector<std::filesystem::path> logs;
    // Logs, Bytes and both floors cover just the names that pass the log test, so other files in
    // the folder do not add to the figures the run is compared with.
    for (const auto& name : ListFolderFiles(folder)) {
        if (IsLogFileName(name)) {
            logs.push_back(folder / name);
        }
    }
    TResult result;
    result.Logs = logs.size();
    result.Bytes = ReadEveryByte(logs); // also warms the cache

    const TRunRequest request = BenchRequest(folder, settings.Jobs);
    TCliProgress progress(messages);
    RunList(request, progress); // warms the list file's place and the allocator
    TimeRuns(request, progress, folder, logs, settings, false, result.Warm);
    if (cold) {
        // Filled apart from the result, because TimeRuns sets the times even when a drop failed;
        // such figures are thrown away here.
        TTimes times;
        if (TimeRuns(request, progress, folder, logs, settings, true, times)) {
            result.Cold = times;
        } else {
            std::fprintf(stderr, "zestawnik-bench: this system cannot drop files from its page "
                                 "cache; no cold figures\n");
        }
    }
    // The pair comes as base, then peak, the reverse of the order in TResult. It is taken in
    // another process because a peak never goes down: this one has already made many runs.
    std::tie(result.BaseKiB, result.PeakKiB) = MemoryOfChildRun(folder, settings.Jobs);
    return result;
}

std::filesystem::path PrepareFolder(const std::filesystem::path& data, const TNamedShape& shape,
                                    std::uint64_t seed) {
    // Shape "a" with seed 1 gives "a-seed1". The shape's numbers are not part of the name, so
    // after changing them, folders kept with --keep have to be deleted by hand.
    const std::filesystem::path folder = data / (shape.Name + "-seed" + std::to_string(seed));
    // A hidden file marks a folder written in full; listings skip it.
    const std::filesystem::path complete = folder / ".complete";
    if (std::filesystem::exists(complete)) {
        return folder;
    }
    // Without the marker the folder may be half written by an interrupted call; its old files must
    // not mix with the new ones. A folder that does not exist is no error here.
    std::filesystem::remove_all(folder);
    std::fprintf(stderr, "generating %s (%s) in %s ...\n", shape.Name.c_str(),
                 shape.Description.c_str(), folder.c_str());
    WriteSyntheticFolder(folder, shape.Shape, seed);
    // Has to come last: if the writing throws or is interrupted, there is no marker and the next
    // call starts afresh.
    std::ofstream(complete) << "generated by zestawnik-bench\n";
    return folder;
}

double MiB(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

// The widths repeat those of PrintTimes and must change with them. The ratios are %6s here and
// %5.2fx there: five characters and the "x" make the same six.
void PrintHeader() {
    std::printf("%-5s %-29s %-5s %6s %7s %8s %8s %8s %6s %6s %7s %7s %6s %6s\n", "shape", "",
                "cache", "logs", "MiB", "run ms", "read ms", "par ms", "run/", "run/", "run",
                "us/log", "peak", "base");
    std::printf("%-5s %-29s %-5s %6s %7s %8s %8s %8s %6s %6s %7s %7s %6s %6s\n", "", "", "", "", "",
                "", "", "", "read", "par", "MiB/s", "run", "MiB", "MiB");
}

// For 2,000 logs of 100 MiB in all, a run of 0.5 s and a floor of 0.25 s print 500.0 and 250.0 ms,
// 2.00x, 200 MiB/s and 250.00 us per log.
void PrintTimes(const TNamedShape& shape, const TResult& r, const char* cache, const TTimes& t) {
    const double mib = MiB(static_cast<double>(r.Bytes));
    std::printf("%-5s %-29s %-5s %6zu %7.1f %8.1f %8.1f %8.1f %5.2fx %5.2fx %7.0f %7.2f %6.1f "
                "%6.1f\n",
                shape.Name.c_str(), shape.Description.c_str(), cache, r.Logs, mib, t.Run * 1e3,
                t.Floor * 1e3, t.ParallelFloor * 1e3, t.Run / t.Floor, t.Run / t.ParallelFloor,
                mib / t.Run, t.Run * 1e6 / static_cast<double>(r.Logs),
                static_cast<double>(r.PeakKiB) / 1024, static_cast<double>(r.BaseKiB) / 1024);
}

void PrintRow(const TNamedShape& shape, const TResult& r) {
    PrintTimes(shape, r, "warm", r.Warm);
    if (r.Cold) {
        PrintTimes(shape, r, "cold", *r.Cold);
    }
    // Shows each shape's rows as soon as they are measured, even when the output goes to a pipe or
    // a file and is fully buffered.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Times whole runs (RunList with the command line's progress, writing the list) "
                 "against merely reading the same logs, on generated contest folders.",
                 "zestawnik-bench");
    std::vector<std::string> selected;
    std::string data = (std::filesystem::temp_directory_path() / "zestawnik-bench").string();
    std::uint64_t seed = 1;
    TSettings settings;
    bool keep = false;
    std::string memoryOf;
    app.add_option("shapes", selected,
                   "shapes to measure: a, b, c, edi, cbr, scaling (default: all)")
        ->check(CLI::IsMember({"a", "b", "c", "edi", "cbr", "scaling"}));
    app.add_option("--data", data, "folder for the generated logs")->capture_default_str();
    app.add_option("--seed", seed, "seed of the generated logs")->capture_default_str();
    app.add_option("--repeat", settings.Repeats, "timed runs per shape; the median is shown")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--jobs", settings.Jobs,
                   "logs the run reads at once, and threads of the parallel floor")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    app.add_flag("--keep", keep, "keep the generated folders for the next call");
    app.add_option("--memory-of", memoryOf,
                   "one run on the folder; prints the resident KiB before it and the peak");
    CLI11_PARSE(app, argc, argv);
    if (selected.empty()) {
        selected = {"a", "b", "c", "edi", "cbr", "scaling"};
    }
    // The loops below go over the tables and ask this, so shapes are measured in table order and a
    // name given twice is measured once.
    auto wanted = [&](const std::string& name) {
        return std::find(selected.begin(), selected.end(), name) != selected.end();
    };

    // The null device is no terminal, so TCliProgress draws nothing on it and terminal output does
    // not enter the timings.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> messages(std::fopen("/dev/null", "w"),
                                                                   &std::fclose);
    // Handled before the headings are printed, so that standard output holds nothing but the two
    // numbers.
    if (!memoryOf.empty()) {
        // Read before the progress and the request are made, so that the base does not include
        // them.
        const std::size_t base = ResidentKiB("VmRSS:");
        TCliProgress progress(messages.get());
        RunList(BenchRequest(memoryOf, settings.Jobs), progress);
        std::printf("%zu %zu\n", base, ResidentKiB("VmHWM:"));
        return 0;
    }
    std::printf("zestawnik-bench: %u cores, the run on %zu threads, median of %d runs, seed %llu\n",
                std::thread::hardware_concurrency(), settings.Jobs, settings.Repeats,
                static_cast<unsigned long long>(seed));
    std::printf("run: RunList with every column, the list written; read: open, "
                "read every byte, close\neach log the run reads, in unbuffered 64 KiB stdio reads "
                "(the floor); par: the same on as many\nthreads as the run; runs and floors by "
                "turns; cold: every file of the folder dropped from the page\ncache before each "
                "(posix_fadvise DONTNEED)\n");
    std::printf("peak: peak resident memory (VmHWM) of a fresh process that makes one run; base: "
                "its resident\nmemory just before the run (the program and its libraries)\n\n");

    // The folder goes before the next shape is generated, so without --keep the disk holds the
    // logs of one shape at a time.
    auto measure = [&](const TNamedShape& shape) {
        const std::filesystem::path folder = PrepareFolder(data, shape, seed);
        const TResult result = Measure(folder, settings, shape.Cold, messages.get());
        if (!keep) {
            std::filesystem::remove_all(folder);
        }
        return result;
    };

    try {
        PrintHeader();
        for (const auto& shape : Shapes) {
            if (wanted(shape.Name)) {
                PrintRow(shape, measure(shape));
            }
        }
        if (wanted("scaling")) {
            for (const auto& shape : ScalingShapes) {
                PrintRow(shape, measure(shape));
            }
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "zestawnik-bench: %s\n", failure.what());
        return 1;
    }
    if (!keep) {
        std::error_code ignored;
        // Removes the data folder only if it is empty: a folder named with --data that holds
        // anything else stays, and the error is dropped.
        std::filesystem::remove(data, ignored);
    }
    return 0;
}

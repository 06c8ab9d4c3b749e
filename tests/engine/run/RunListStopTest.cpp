// SPDX-License-Identifier: GPL-3.0-or-later

#include "RunList.h"

#include "TempFolder.h"
#include "TestRequest.h"
#include "Utf8Path.h"
#include "WorkbookWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each entry of the folder and of its sub-folders, hidden ones too, by its path from the folder
// with "/" between names: a file with its bytes, a folder as "(katalog)".
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name;
        for (const fs::path& part : entry.path().lexically_relative(folder)) {
            if (!name.empty()) {
                name += '/';
            }
            name += PathToUtf8(part);
        }
        entries[name] = entry.is_directory() ? "(katalog)" : ReadFileBytes(entry.path());
    }
    return entries;
}

// Asks for the run's stop at the named moment: the first log, the second, the check's start, its
// first step, its last step (once every report is written).
class TStoppingProgress : public TRunProgress {
public:
    explicit TStoppingProgress(std::string moment) : Moment(std::move(moment)) {}

    void Reach(std::size_t entry) override { At(entry == 0 ? "log 1" : "log 2"); }
    void BeginCheck(std::size_t steps) override {
        Steps = steps;
        At("check");
    }
    void CheckStep() override {
        const std::size_t step = ++Done;
        if (step == 1) {
            At("check step 1");
        }
        if (step == Steps) {
            At("last check step");
        }
    }

    std::stop_source Stop;
    std::size_t Steps = 0;
    std::atomic<std::size_t> Done = 0;

private:
    void At(const char* moment) {
        if (Moment == moment) {
            Stop.request_stop();
        }
    }

    std::string Moment;
};

// Writes "nowy arkusz" and asks for the run's stop meanwhile.
class TStoppingWorkbook : public TWorkbookWriter {
public:
    std::error_code Write(const fs::path& file, const TParticipantTable&,
                          const std::vector<TRemark>&) const override {
        Stop.request_stop();
        std::ofstream(file, std::ios::binary) << "nowy arkusz";
        return {};
    }

    mutable std::stop_source Stop;
};

constexpr const char* FirstLog = "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n"
                                 "QSO: 14025 CW 2026-03-01 0700 Q1AA 599 001 Q2BB 599 001\r\n";
constexpr const char* SecondLog = "START-OF-LOG: 3.0\r\nCALLSIGN: Q2BB\r\n"
                                  "QSO: 14025 CW 2026-03-01 0701 Q2BB 599 001 Q1AA 599 001\r\n";

// A folder of two logs that a run with the check has written into once, then a third log, so that
// the next run would change every file it writes.
class RunListStop : public testing::Test {
protected:
    RunListStop() {
        Logs.Write("q1aa.log", FirstLog);
        Logs.Write("q2bb.log", SecondLog);
        Request.Check = TCheckRequest{};
        RunWithoutProgress(Request);
        Logs.Write("q3cc.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q3CC\r\n"
                               "QSO: 14025 CW 2026-03-01 0702 Q3CC 599 001 Q1AA 599 002\r\n");
        Earlier = Snapshot(Logs.Path());
    }

    TTempFolder Logs;
    TRunRequest Request = TestRequest(Logs.Path());
    std::map<std::string, std::string> Earlier;
};

} // namespace

// However far the run got, a stop asked for before the first file is put in place leaves the
// folder as it was: the earlier list, table and reports, and nothing hidden beside them.
TEST_F(RunListStop, BeforeAnyFileIsPutInPlaceLeavesEveryEarlierFile) {
    for (const char* moment : {"log 1", "log 2", "check", "check step 1", "last check step"}) {
        SCOPED_TRACE(moment);
        TStoppingProgress progress(moment);
        Request.Stop = progress.Stop.get_token();

        EXPECT_THROW(RunList(Request, progress), TRunStopped);

        EXPECT_EQ(Snapshot(Logs.Path()), Earlier);
    }
}

// The check's progress: the check of the QSOs, then a step for each log's report.
TEST_F(RunListStop, NotAskedForTheRunGoesOnAsAlwaysAndTellsEachStepOfTheCheck) {
    TStoppingProgress progress("never");
    Request.Stop = progress.Stop.get_token();

    const TRunResult result = RunList(Request, progress);

    EXPECT_EQ(result.Logs, 3U);
    EXPECT_NE(Snapshot(Logs.Path()), Earlier);
    EXPECT_EQ(progress.Steps, 4U);
    EXPECT_EQ(progress.Done, 4U);
}

// A stop that comes while the outputs are being put in place is too late to keep them all: the
// run puts the rest in place, so that the folder never holds the outputs of two runs. (Whether the
// workbook is written before the first output is put in place or after, nothing is half done.)
TEST_F(RunListStop, NeverLeavesTheOutputsOfTwoRuns) {
    const TStoppingWorkbook workbook;
    Request.Target.Workbook = &workbook;
    Request.Stop = workbook.Stop.get_token();
    TRunProgress progress;

    bool stopped = false;
    try {
        RunList(Request, progress);
    } catch (const TRunStopped&) {
        stopped = true;
    }

    const std::map<std::string, std::string> now = Snapshot(Logs.Path());
    if (stopped) {
        EXPECT_EQ(now, Earlier);
        return;
    }
    const std::string list = DefaultListFile(Request).filename().string();
    EXPECT_NE(now.at(list), Earlier.at(list));
    const std::string stem = DefaultListFile(Request).stem().string();
    EXPECT_NE(now.at(stem + " kontrola.txt"), Earlier.at(stem + " kontrola.txt"));
    EXPECT_TRUE(now.contains(stem + " raporty/Q3CC.txt"));
    EXPECT_EQ(now.at(stem + ".xlsx"), "nowy arkusz");
}

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FolderRunHost.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A run host for tests and the fuzz run: a folder and options set by the test, the folder listed
// by the engine, a fixed date, and every progress call and message recorded. ZESTAWNIK_TEST_JOBS,
// when set, is how many logs it has read at once.
class TRecordingHost : public TFolderRunHost {
public:
    explicit TRecordingHost(std::filesystem::path folder, TListOptions options = {});

    std::string FolderFieldText() override { return FolderField; }
    std::string FileName(std::size_t index) override;

    void AlignProgressBarToBottom() override { ProgressAligned = true; }
    void SetProgressMin(std::size_t value) override { ProgressMin = value; }
    void SetProgressMax(std::size_t value) override { ProgressMax = value; }
    void ShowProgressBar() override { ProgressVisible = true; }
    void SetProgressPosition(std::size_t value) override { Positions.push_back(value); }
    void HideProgressBar() override { ProgressVisible = false; }

    void ShowErrorDialog(const std::string& text) override { Errors.push_back(text); }
    void ShowCompletion(const TRunSummary& summary) override { Completions.push_back(summary); }

    std::string TodayDateText() override { return Date; }

    // The list file a run on this host writes by default.
    std::filesystem::path ListFile() const;

    using TFolderRunHost::Files;
    using TFolderRunHost::Folder;
    std::string FolderField; // the main window's folder field; the folder itself by default
    std::string Date = "20.12.2026";
    // Called with the entry's index just before the run is given its name: a test changes the
    // folder here, between the listing and the reading.
    std::function<void(std::size_t)> BeforeFileName;

    bool ProgressAligned = false;
    bool ProgressVisible = false;
    std::size_t ProgressMin = 99;
    std::size_t ProgressMax = 99;
    std::vector<std::size_t> Positions;
    std::vector<std::string> Errors;
    std::vector<TRunSummary> Completions;
};

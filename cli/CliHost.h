// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FolderRunHost.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The command line's side of a run: a folder given on the command line, messages on a stream
// (standard error), and, when that stream is a terminal, a one-line progress indicator that counts
// the logs read, fits the terminal's width and is redrawn in place.
class TCliHost : public TFolderRunHost {
public:
    TCliHost(std::filesystem::path folder, TListOptions options, std::FILE* messages);

    void SetProgressMax(std::size_t value) override;
    void ShowProgressBar() override { ProgressShown = true; }
    void SetProgressPosition(std::size_t value) override;
    void HideProgressBar() override;

    void ShowErrorDialog(const std::string& text) override;
    // The completion message, then the report under "Uwagi (N):" when there is one.
    void ShowCompletion(const TRunSummary& run) override;

private:
    void DrawProgressLine(const std::string& text);
    void ClearProgressLine();

    std::FILE* Messages;
    bool ShowsProgress;
    std::size_t ProgressMax = 0;
    bool ProgressShown = false;
    int ShownPercent = -1;
    // How many of the files before each position are logs, and at the end how many there are.
    std::vector<std::size_t> LogsBefore;
    // The columns the progress line takes on the terminal.
    std::size_t ShownColumns = 0;
};

#pragma once

#include "RunList.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The command line's side of a run: a folder given on the command line, messages on a stream
// (standard error), and, when that stream is a terminal, a one-line progress indicator.
class TCliHost : public TRunHost {
public:
    TCliHost(std::filesystem::path folder, TListOptions options, std::FILE* messages);

    std::string FolderFieldText() override { return Folder.string(); }
    TListOptions ListOptions() override { return Options; }
    std::string SourceFolder() override { return Folder.string(); }

    void RereadFileList() override;
    std::size_t FileCount() override { return Files.size(); }
    std::string FileName(std::size_t index) override { return Files[index]; }

    void AlignProgressBarToBottom() override {}
    void SetProgressMin(std::size_t) override {}
    void SetProgressMax(std::size_t value) override { ProgressMax = value; }
    void ShowProgressBar() override { ProgressShown = true; }
    void SetProgressPosition(std::size_t value) override;
    void HideProgressBar() override;

    void ShowErrorDialog(const std::string& text) override;
    void ShowInformation(const std::string& title, const std::string& text) override;

    std::string TodayDateText() override;

private:
    void ClearProgressLine();

    std::filesystem::path Folder;
    TListOptions Options;
    std::FILE* Messages;
    bool ShowsProgress;
    std::vector<std::string> Files;
    std::size_t ProgressMax = 0;
    bool ProgressShown = false;
    int ShownPercent = -1;
};

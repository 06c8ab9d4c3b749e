/*
 * Answers a run's questions from values held in memory and collects its messages, so no window is
 * needed. The file count and names come from the last RereadFileList call, so there are none
 * before the first one. Progress calls do nothing.
 */
#pragma once

#include "RunList.h"

#include <filesystem>
#include <string>
#include <vector>

// The fuzz run's side of a run: a folder and options, the folder listed by the engine, the
// messages kept.
class TFuzzHost : public TRunHost {
public:
    TFuzzHost(std::filesystem::path folder, TListOptions options);

    std::string FolderFieldText() override { return Folder.string(); }
    TListOptions ListOptions() override { return Options; }
    std::string SourceFolder() override { return Folder.string(); }

    void RereadFileList() override;
    std::size_t FileCount() override { return Files.size(); }
    // An index not below FileCount() makes at() throw std::out_of_range.
    std::string FileName(std::size_t index) override { return Files.at(index); }

    void AlignProgressBarToBottom() override {}
    void SetProgressMin(std::size_t) override {}
    void SetProgressMax(std::size_t) override {}
    void ShowProgressBar() override {}
    void SetProgressPosition(std::size_t) override {}
    void HideProgressBar() override {}

    // Errors and information share one list, in call order; the title of an information is
    // dropped.
    void ShowErrorDialog(const std::string& text) override { Messages.push_back(text); }
    void ShowInformation(const std::string&, const std::string& text) override {
        Messages.push_back(text);
    }

    // A fixed date keeps the same input giving the same run on any day.
    std::string TodayDateText() override { return "20.12.2026"; }

    std::vector<std::string> Messages;

private:
    std::filesystem::path Folder;
    TListOptions Options;
    std::vector<std::string> Files;
};

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RunList.h"
#include "Utf8Path.h"

#include <filesystem>
#include <string>
#include <vector>

// A run host whose logs are the files of one folder, listed by the engine, with options fixed
// when it is made: what the command line, the window and the tests share. The messages are left
// to each of them.
class TFolderRunHost : public TRunHost {
public:
    TFolderRunHost(std::filesystem::path folder, TListOptions options);

    std::string FolderFieldText() override { return PathToUtf8(Folder); }
    TListOptions ListOptions() override { return Options; }
    std::string SourceFolder() override { return PathToUtf8(Folder); }

    void RereadFileList() override;
    std::size_t FileCount() override { return Files.size(); }
    std::string FileName(std::size_t index) override { return Files.at(index); }
    std::size_t ReadingJobs() override { return Jobs; }
    void SetReadingJobs(std::size_t jobs) { Jobs = jobs; }

    // The system's date in the user's short date format.
    std::string TodayDateText() override;

protected:
    std::filesystem::path Folder;
    TListOptions Options;
    std::vector<std::string> Files;
    std::size_t Jobs = DefaultReadingJobs();
};

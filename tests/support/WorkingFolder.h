// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

// Makes the folder the working folder for as long as it lives.
class TWorkingFolder {
public:
    explicit TWorkingFolder(const std::filesystem::path& folder);
    ~TWorkingFolder();
    TWorkingFolder(const TWorkingFolder&) = delete;
    TWorkingFolder& operator=(const TWorkingFolder&) = delete;

private:
    std::filesystem::path Previous;
};

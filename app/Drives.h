// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A mounted volume as the system reports it.
struct TVolume {
    std::filesystem::path Root;
    std::string FileSystemType;
    std::string Device;
    bool ReadOnly = false;
    std::int64_t BytesTotal = 0;
};

// Whether a user would call the mounted volume a drive: a real file system (a block device or a
// network share) that can be written, has room, and is mounted where a user keeps files, not one
// of the system's pseudo, read-only or zero-size mounts.
bool IsUserDrive(const TVolume& volume);

// The drive holding the folder: the one whose root is the longest leading part of the folder's
// path; the folder's own root when no drive holds it.
std::filesystem::path DriveOf(const std::filesystem::path& folder,
                              const std::vector<std::filesystem::path>& drives);

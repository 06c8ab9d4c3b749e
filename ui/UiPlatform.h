// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <filesystem>
#include <string_view>
#include <vector>

// The windows' calls that differ between operating systems: paths as the user reads them, and
// the machine's drives.

// A path as the user reads it: decoded from the system's own encoding, native separators.
QString PathText(const std::filesystem::path& path);
// The path that the user's text names, in the system's own encoding: the inverse of PathText.
std::filesystem::path PathOf(const QString& text);

// A file name as the engine lists it (the system's own bytes on POSIX, UTF-8 on Windows), decoded
// for display.
QString FileNameText(std::string_view name);

// The machine's drives: the drive letters on Windows; elsewhere "/" first, then the other
// mounted volumes a user would call drives (removable media, other disks, network shares).
std::vector<std::filesystem::path> MachineDrives();

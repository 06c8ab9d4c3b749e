// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The machine's drives, by letter: "A:\", "C:\", ...
std::vector<std::filesystem::path> MachineDrives();

// The drive as the drive list shows it: its label and letter, "Dane (D:)", as Explorer does; the
// letter alone when it has no label or no medium.
std::wstring DriveText(const std::filesystem::path& root);

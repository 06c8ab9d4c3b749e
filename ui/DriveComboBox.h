// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>

#include <filesystem>
#include <vector>

// A drive selector: one entry per drive, the selected one read and set as a path. Selecting
// another drive emits currentIndexChanged.
class TDriveComboBox : public QComboBox {
public:
    TDriveComboBox(std::vector<std::filesystem::path> drives, QWidget* parent);

    // The selected drive's root; empty when none is selected.
    std::filesystem::path Drive() const;
    const std::vector<std::filesystem::path>& DriveList() const { return Drives; }
    // Selects the drive; nothing is selected when it is not one of the list.
    void SetDrive(const std::filesystem::path& drive);

private:
    std::vector<std::filesystem::path> Drives;
};

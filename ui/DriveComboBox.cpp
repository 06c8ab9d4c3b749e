// SPDX-License-Identifier: GPL-3.0-or-later

#include "DriveComboBox.h"

#include "UiPlatform.h"

#include <algorithm>
#include <utility>

// Adds one entry per path in the order of Drives, so that an entry's index is also its path's
// index; reading and selecting a drive both rely on this.
TDriveComboBox::TDriveComboBox(std::vector<std::filesystem::path> drives, QWidget* parent)
    : QComboBox(parent), Drives(std::move(drives)) {
    for (const auto& drive : Drives) {
        addItem(PathText(drive));
    }
}

std::filesystem::path TDriveComboBox::Drive() const {
    const int index = currentIndex();
    return index < 0 ? std::filesystem::path() : Drives[static_cast<std::size_t>(index)];
}

void TDriveComboBox::SetDrive(const std::filesystem::path& drive) {
    // Paths compare as written, without asking the disk: with /mnt listed, /mnt/ selects nothing.
    const auto found = std::find(Drives.begin(), Drives.end(), drive);
    setCurrentIndex(found == Drives.end() ? -1 : static_cast<int>(found - Drives.begin()));
}

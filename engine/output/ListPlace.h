// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListFile.h"
#include "ListTarget.h"

#include <filesystem>

// Where a run's list really goes, found before any log is read.
struct TListPlace {
    enum TKind { lpStandardOutput, lpReplaced, lpStraight };
    TKind Kind = lpReplaced;
    // The file the list replaces, or is written straight into.
    std::filesystem::path File;
};

// The name at the end of the file's links, which need not exist yet: a link to a new name makes
// the list at that name, and the link stays. Too many links throw.
std::filesystem::path LinkedName(std::filesystem::path file);

// The place of the target. The default name in the folder is replaced as it stands (a link there
// is replaced, never followed). A chosen file is followed through its links: a regular file at the
// end is replaced where it is, and the links stay; a device, a pipe or a socket is written
// straight into. A folder or a block device throws.
TListPlace FindListPlace(const TListTarget& target, const std::filesystem::path& defaultFile);

// A list file that writes to the place.
TListFile OpenListFile(const TListPlace& place);

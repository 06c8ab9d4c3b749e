// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <system_error>

// What a path given as a folder of logs leads to.
enum class TFolderState {
    Folder,      // a folder (through links too)
    Missing,     // nothing of that name, or a name under a file
    NotAFolder,  // a file, a device, a pipe or a socket
    Unreachable, // what the system cannot look at: a folder on the way that may not be searched,
                 // a link loop, a name too long
};

struct TFolderCheck {
    TFolderState State;
    // Why it is no folder (not_a_directory for NotAFolder); none for a folder.
    std::error_code Reason;
};

// The one check of a folder the user names: the command line's, the window's folder argument
// and the folder the window kept.
TFolderCheck CheckFolder(const std::filesystem::path& folder);

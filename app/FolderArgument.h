// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Notice.h"

#include <filesystem>
#include <optional>
#include <vector>

class TFolderBrowser;

// Opens the folder that the program's command line names (its arguments after the program's own
// name, once the window toolkit has taken its own) in the chooser and the main form, as the
// chooser's "Wybierz" would. A name that leads to no folder, or more than one name, gives the
// notice to show, and both stay as they are.
std::optional<TNotice> OpenFolderArgument(TFolderBrowser& browser,
                                          const std::vector<std::filesystem::path>& arguments);

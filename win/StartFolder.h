// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

class TMainForm;

// Where the folder chooser first opens: the form's folder (kept from the last start), else the
// user's documents folder. Never the working folder: a Start-menu shortcut makes that the
// program's own.
std::filesystem::path ChooserStartFolder(const TMainForm& form);

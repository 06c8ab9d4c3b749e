// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

// Where the program's installation puts the files a run reads unless told otherwise.

// The field's country file: on Windows cty.dat beside the program, as the installer and the zip
// put it; elsewhere Debian's hamradio-files' own.
std::filesystem::path InstalledCountryFile();

// The folder of the rules files installed with the program: on Windows zasady\ beside the
// program; elsewhere the installed data's zestawnik/zasady.
std::filesystem::path InstalledRulesFolder();

// SPDX-License-Identifier: GPL-3.0-or-later

// The installed files, where the Debian package puts them.

#include "InstalledFiles.h"

#include <filesystem>

std::filesystem::path InstalledCountryFile() {
    return "/usr/share/hamradio-files/cty.dat";
}

std::filesystem::path InstalledRulesFolder() {
    return ZESTAWNIK_INSTALLED_RULES;
}

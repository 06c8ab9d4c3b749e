// SPDX-License-Identifier: GPL-3.0-or-later

// The installed files, beside the program: where the installer and the zip put them.

#include "InstalledFiles.h"

#include <windows.h>

#include <filesystem>
#include <string>

namespace {

// The folder of the running program's own file, however long its path.
std::filesystem::path ProgramFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

} // namespace

std::filesystem::path InstalledCountryFile() {
    return ProgramFolder() / L"cty.dat";
}

std::filesystem::path InstalledRulesFolder() {
    return ProgramFolder() / L"zasady";
}

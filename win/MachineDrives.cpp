// SPDX-License-Identifier: GPL-3.0-or-later

#include "MachineDrives.h"

#include <windows.h>

#include <array>

std::vector<std::filesystem::path> MachineDrives() {
    std::vector<std::filesystem::path> drives;
    const DWORD letters = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        if ((letters & (1U << letter)) != 0) {
            drives.emplace_back(std::wstring{static_cast<wchar_t>(L'A' + letter), L':', L'\\'});
        }
    }
    return drives;
}

std::wstring DriveText(const std::filesystem::path& root) {
    std::wstring letter = root.native();
    while (!letter.empty() && letter.back() == L'\\') {
        letter.pop_back();
    }
    std::array<wchar_t, MAX_PATH + 1> label{};
    // An empty drive (a card reader without a card) asks the user for a medium unless told not
    // to; its label is then none.
    const UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const BOOL read =
        GetVolumeInformationW(root.c_str(), label.data(), static_cast<DWORD>(label.size()), nullptr,
                              nullptr, nullptr, nullptr, 0);
    SetErrorMode(errorMode);
    if (read == FALSE || label[0] == L'\0') {
        return letter;
    }
    return std::wstring(label.data()) + L" (" + letter + L")";
}

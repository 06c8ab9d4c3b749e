// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartFolder.h"

#include "MainForm.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace {

std::filesystem::path DocumentsFolder() {
    PWSTR found = nullptr;
    std::filesystem::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &found))) {
        folder = found;
    }
    CoTaskMemFree(found);
    std::error_code missing;
    if (!folder.empty() && std::filesystem::is_directory(folder, missing)) {
        return folder;
    }
    // A profile without one (a service's, a broken redirection): the root of the system's drive.
    wchar_t windows[MAX_PATH]{};
    GetWindowsDirectoryW(windows, MAX_PATH);
    return std::filesystem::path(windows).root_path();
}

} // namespace

std::filesystem::path ChooserStartFolder(const TMainForm& form) {
    return form.Folder().empty() ? DocumentsFolder() : form.Folder();
}

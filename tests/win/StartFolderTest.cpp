// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartFolder.h"
#include "BuiltInWorkbook.h"
#include "FolderBrowser.h"
#include "MachineDrives.h"
#include "MainForm.h"
#include "RegistrySettingsStore.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <filesystem>

namespace {

// A key of its own: the windows' tests, run beside this one, empty theirs as they start and end.
constexpr const wchar_t* StartFolderKey = L"Software\\Zestawnik\\ZestawnikStartFolderTest";

std::filesystem::path Documents() {
    PWSTR found = nullptr;
    EXPECT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &found)));
    std::filesystem::path folder = found;
    CoTaskMemFree(found);
    return folder;
}

// The chooser as the start-up makes it, over a form with the choices kept in the store.
std::filesystem::path ChooserFolderAtStart(const TSettingsStore& store) {
    TMainForm form(BuiltInWorkbook());
    form.Restore(store);
    const TFolderBrowser browser(form, MachineDrives(), ChooserStartFolder(form));
    return browser.Folder();
}

} // namespace

// Started from the Start menu, the working folder is the program's own: the chooser opens in the
// folder kept from the last start, else in the user's documents, never there.
TEST(ChooserStartFolder, IsTheKeptFolderElseTheDocumentsNeverTheWorkingFolder) {
    const TTempFolder programFolder;
    const TTempFolder kept;
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(programFolder.Path());
    RegDeleteTreeW(HKEY_CURRENT_USER, StartFolderKey);
    TRegistrySettingsStore store(StartFolderKey);

    EXPECT_EQ(ChooserFolderAtStart(store), Documents());
    store.SetPath("folder", kept.Path());
    EXPECT_EQ(ChooserFolderAtStart(store), kept.Path());
    // A kept folder that is gone is not restored: the documents again.
    store.SetPath("folder", kept / "usunięty");
    EXPECT_EQ(ChooserFolderAtStart(store), Documents());

    RegDeleteTreeW(HKEY_CURRENT_USER, StartFolderKey);
    std::filesystem::current_path(working);
}

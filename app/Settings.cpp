// SPDX-License-Identifier: GPL-3.0-or-later

#include "Settings.h"

#include "FolderCheck.h"

#include <array>

namespace {

const std::string FolderKey = "folder";
const std::string OldFolderKey = "Katalog";
const std::string WholeCategoryKey = "options/wholeCategory";
// Both category buttons were kept, by their names, so that either could be put back.
const std::string OldWholeCategoryKey = "RadioButton1";
const std::string OldFirstLetterKey = "RadioButton2";

// A kept flag: its key, the key earlier versions kept it under (the name of its box), and the
// choice it holds.
struct TKeptFlag {
    const char* Key;
    const char* OldKey;
    bool TListOptions::*Option; // null for "arkusz XLSX", which is no list option
};

constexpr std::array<TKeptFlag, 11> KeptFlags = {{
    {"options/category", "CheckBox1", &TListOptions::Category},
    {"options/qsoCount", "CheckBox10", &TListOptions::QsoCount},
    {"options/points", "CheckBox7", &TListOptions::Points},
    {"options/email", "CheckBox2", &TListOptions::Email},
    {"options/operators", "CheckBox3", &TListOptions::Operators},
    {"options/name", "CheckBox4", &TListOptions::Name},
    {"options/address", "CheckBox5", &TListOptions::Address},
    {"options/addressAsWhole", "CheckBox8", &TListOptions::AddressAsWhole},
    {"options/cabrillo3", "CheckBox12", &TListOptions::Cabrillo3},
    {"options/workbook", "CheckBox13", nullptr},
    {"options/utf8", "CheckBox14", &TListOptions::Utf8},
}};

bool& Choice(TKeptChoices& choices, const TKeptFlag& flag) {
    return flag.Option == nullptr ? choices.Workbook : choices.Options.*flag.Option;
}

std::optional<bool> Kept(const TSettingsStore& store, const std::string& key,
                         const std::string& oldKey) {
    const std::optional<bool> kept = store.Flag(key);
    return kept ? kept : store.Flag(oldKey);
}

// The category mode as earlier versions kept it: both buttons, put back in turn, the one kept
// ticked winning (the second when both were).
std::optional<bool> OldWholeCategory(const TSettingsStore& store) {
    const std::optional<bool> whole = store.Flag(OldWholeCategoryKey);
    const std::optional<bool> firstLetter = store.Flag(OldFirstLetterKey);
    if (!whole && !firstLetter) {
        return std::nullopt;
    }
    return whole.value_or(false) && !firstLetter.value_or(false);
}

} // namespace

TKeptChoices RestoreChoices(const TSettingsStore& store, TKeptChoices choices) {
    for (const TKeptFlag& flag : KeptFlags) {
        if (const std::optional<bool> kept = Kept(store, flag.Key, flag.OldKey)) {
            Choice(choices, flag) = *kept;
        }
    }
    std::optional<bool> whole = store.Flag(WholeCategoryKey);
    if (!whole) {
        whole = OldWholeCategory(store);
    }
    if (whole) {
        choices.Options.CategoryMode = *whole ? cmWhole : cmFirstLetter;
    }
    std::filesystem::path folder = store.Path(FolderKey);
    if (folder.empty()) {
        folder = store.Path(OldFolderKey);
    }
    if (!folder.empty() && CheckFolder(folder).State == TFolderState::Folder) {
        choices.Folder = folder;
    }
    return choices;
}

void SaveChoices(const TKeptChoices& choices, TSettingsStore& store) {
    TKeptChoices kept = choices;
    for (const TKeptFlag& flag : KeptFlags) {
        store.SetFlag(flag.Key, Choice(kept, flag));
        store.Remove(flag.OldKey);
    }
    store.SetFlag(WholeCategoryKey, choices.Options.CategoryMode == cmWhole);
    store.Remove(OldWholeCategoryKey);
    store.Remove(OldFirstLetterKey);
    store.SetPath(FolderKey, choices.Folder);
    store.Remove(OldFolderKey);
    store.Sync();
}

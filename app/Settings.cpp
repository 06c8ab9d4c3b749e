// SPDX-License-Identifier: GPL-3.0-or-later

#include "Settings.h"

#include "FolderCheck.h"

#include <array>
#include <utility>

namespace {

const std::string FolderKey = "folder";
const std::string OldFolderKey = "Katalog";
const std::string WholeCategoryKey = "options/wholeCategory";
// Both category buttons were kept, by their names, so that either could be put back.
const std::string OldWholeCategoryKey = "RadioButton1";
const std::string OldFirstLetterKey = "RadioButton2";

// A kept flag: its key, the key earlier versions kept it under (the name of its box; null for a
// choice they never had), and the choice it holds: a list option, or one of the form's own.
struct TKeptFlag {
    const char* Key;
    const char* OldKey;
    bool TListOptions::*Option;
    bool TKeptChoices::*Own = nullptr; // where Option is null
};

constexpr std::array<TKeptFlag, 12> KeptFlags = {{
    {"options/category", "CheckBox1", &TListOptions::Category},
    {"options/qsoCount", "CheckBox10", &TListOptions::QsoCount},
    {"options/points", "CheckBox7", &TListOptions::Points},
    {"options/email", "CheckBox2", &TListOptions::Email},
    {"options/operators", "CheckBox3", &TListOptions::Operators},
    {"options/name", "CheckBox4", &TListOptions::Name},
    {"options/address", "CheckBox5", &TListOptions::Address},
    {"options/addressAsWhole", "CheckBox8", &TListOptions::AddressAsWhole},
    {"options/cabrillo3", "CheckBox12", &TListOptions::Cabrillo3},
    {"options/workbook", "CheckBox13", nullptr, &TKeptChoices::Workbook},
    {"options/utf8", "CheckBox14", &TListOptions::Utf8},
    {"options/check", nullptr, nullptr, &TKeptChoices::Check},
}};

// The sending window's kept texts: their keys and the choices they hold.
struct TKeptText {
    const char* Key;
    std::string TKeptSending::*Choice;
};

constexpr std::array<TKeptText, 6> KeptTexts = {{
    {"sending/server", &TKeptSending::Server},
    {"sending/port", &TKeptSending::Port},
    {"sending/user", &TKeptSending::User},
    {"sending/sender", &TKeptSending::Sender},
    {"sending/rate", &TKeptSending::Rate},
    {"sending/authority", &TKeptSending::Authority},
}};

bool& Choice(TKeptChoices& choices, const TKeptFlag& flag) {
    return flag.Option == nullptr ? choices.*flag.Own : choices.Options.*flag.Option;
}

std::optional<bool> Kept(const TSettingsStore& store, const TKeptFlag& flag) {
    const std::optional<bool> kept = store.Flag(flag.Key);
    return kept || flag.OldKey == nullptr ? kept : store.Flag(flag.OldKey);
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
        if (const std::optional<bool> kept = Kept(store, flag)) {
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
        if (flag.OldKey != nullptr) {
            store.Remove(flag.OldKey);
        }
    }
    store.SetFlag(WholeCategoryKey, choices.Options.CategoryMode == cmWhole);
    store.Remove(OldWholeCategoryKey);
    store.Remove(OldFirstLetterKey);
    store.SetPath(FolderKey, choices.Folder);
    store.Remove(OldFolderKey);
    store.Sync();
}

TKeptSending RestoreSending(const TSettingsStore& store, TKeptSending choices) {
    for (const TKeptText& text : KeptTexts) {
        if (std::optional<std::string> kept = store.Text(text.Key)) {
            choices.*text.Choice = std::move(*kept);
        }
    }
    return choices;
}

void SaveSending(const TKeptSending& choices, TSettingsStore& store) {
    for (const TKeptText& text : KeptTexts) {
        store.SetText(text.Key, choices.*text.Choice);
    }
    store.Sync();
}

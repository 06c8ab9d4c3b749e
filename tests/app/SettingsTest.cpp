// SPDX-License-Identifier: GPL-3.0-or-later

#include "Settings.h"
#include "MemoryStore.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Every choice turned away from the form's first state.
TKeptChoices EveryChoiceTurned(const std::filesystem::path& folder) {
    // Each value differs from the default, so a choice lost in saving or restoring shows up as a
    // difference. Category, AddressAsWhole are false because they start as true.
    return {.Folder = folder,
            .Options = {.Category = false,
                        .CategoryMode = cmWhole,
                        .QsoCount = true,
                        .Points = true,
                        .Email = true,
                        .Operators = true,
                        .Name = true,
                        .Address = true,
                        .AddressAsWhole = false,
                        .Cabrillo3 = true,
                        .Utf8 = true},
            .Workbook = true,
            .Check = true};
}

} // namespace

TEST(Settings, NothingKeptLeavesTheChoicesAsGiven) {
    const TMemoryStore store;
    // With an empty store the result is exactly the choices passed in, here the defaults.
    EXPECT_EQ(RestoreChoices(store, {}), TKeptChoices{});
}

TEST(Settings, TheChoicesAreKeptUnderTheirRoleNamesAndComeBack) {
    TTempFolder folder;
    TMemoryStore store;
    const TKeptChoices turned = EveryChoiceTurned(folder.Path());

    SaveChoices(turned, store);

    // The whole save asks for writing once, not once for each key.
    EXPECT_EQ(store.Syncs, 1);
    // Compares the entire map, so an extra key fails as well as a missing one. The category mode
    // is kept as a flag: options/wholeCategory is true for cmWhole.
    EXPECT_EQ(store.Values, (std::map<std::string, TMemoryStore::TValue>{
                                {"folder", folder.Path()},
                                {"options/address", true},
                                {"options/addressAsWhole", false},
                                {"options/cabrillo3", true},
                                {"options/category", false},
                                {"options/check", true},
                                {"options/email", true},
                                {"options/name", true},
                                {"options/operators", true},
                                {"options/points", true},
                                {"options/qsoCount", true},
                                {"options/utf8", true},
                                {"options/wholeCategory", true},
                                {"options/workbook", true},
                            }));
    // Restoring over the defaults means every turned value must have come from the store.
    EXPECT_EQ(RestoreChoices(store, {}), turned);
    // The first-letter category comes back as well.
    SaveChoices({}, store);
    // Restoring over the turned choices shows that kept false flags overwrite true ones. The saved
    // defaults have no folder, yet the earlier path is expected in the result.
    EXPECT_EQ(RestoreChoices(store, turned), TKeptChoices{.Folder = folder.Path()});
}

// A settings file of a version that kept each box under its control's name: read once, then
// written under the role names, the old keys gone.
TEST(Settings, KeysOfEarlierVersionsAreReadOnce) {
    TTempFolder folder;
    TMemoryStore store;
    // The two boxes kept as false match the two options that EveryChoiceTurned sets to false, and
    // RadioButton1 alone is ticked, which gives cmWhole.
    store.Values = {{"Katalog", folder.Path()}, {"CheckBox1", false}, {"RadioButton1", true},
                    {"RadioButton2", false},    {"CheckBox10", true}, {"CheckBox7", true},
                    {"CheckBox2", true},        {"CheckBox3", true},  {"CheckBox4", true},
                    {"CheckBox5", true},        {"CheckBox8", false}, {"CheckBox12", true},
                    {"CheckBox13", true},       {"CheckBox14", true}};

    const TKeptChoices restored = RestoreChoices(store, {});
    // The QSO check came later: no earlier version kept it.
    TKeptChoices expected = EveryChoiceTurned(folder.Path());
    // With no earlier key to read, the check keeps the value passed to RestoreChoices, which is
    // false here.
    expected.Check = false;
    EXPECT_EQ(restored, expected);

    // Saving is what removes the old keys; RestoreChoices takes a const store and cannot.
    SaveChoices(restored, store);
    for (const char* old : {"Katalog", "CheckBox1", "RadioButton1", "RadioButton2", "CheckBox10",
                            "CheckBox7", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5",
                            "CheckBox8", "CheckBox12", "CheckBox13", "CheckBox14"}) {
        EXPECT_EQ(store.Values.count(old), 0U) << old;
    }
    // The old keys are gone by now, so this result rests on the new ones alone.
    EXPECT_EQ(RestoreChoices(store, {}), restored);
}

// The two category buttons of earlier versions, put back in turn as the window did: the ticked
// one wins, the second when both were.
TEST(Settings, TheEarlierCategoryButtonsGiveTheModeTheyShowed) {
    // An optional without a value means that the key is absent from the store, which is not the
    // same as a button kept unticked.
    struct TCase {
        const char* Name;
        std::optional<bool> Whole;
        std::optional<bool> FirstLetter;
        TCategoryMode Mode;
    };
    // An unticked first-letter button does not switch to cmWhole: with nothing else kept, the
    // default cmFirstLetter stays. With both ticked, the first button sets cmWhole and the second
    // then replaces it.
    const TCase cases[] = {
        {"whole ticked", true, false, cmWhole},
        {"first letter ticked", false, true, cmFirstLetter},
        {"only whole kept", true, std::nullopt, cmWhole},
        {"only first letter kept, unticked", std::nullopt, false, cmFirstLetter},
        {"both ticked", true, true, cmFirstLetter},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoryStore store;
        if (c.Whole) {
            store.SetFlag("RadioButton1", *c.Whole);
        }
        if (c.FirstLetter) {
            store.SetFlag("RadioButton2", *c.FirstLetter);
        }
        EXPECT_EQ(RestoreChoices(store, {}).Options.CategoryMode, c.Mode);
    }
}

TEST(Settings, AKeptFolderThatIsNoLongerAFolderIsNotRestored) {
    TTempFolder folder;
    // Makes a path that exists but is a plain file, so testing for existence alone would wrongly
    // accept it.
    folder.Write("plik.log", "");
    const TKeptChoices given{.Folder = "/given"};
    for (const std::filesystem::path& kept : {folder / "gone", folder / "plik.log"}) {
        SCOPED_TRACE(kept.string());
        TMemoryStore store;
        store.SetPath("folder", kept);
        // A second, valid choice beside the bad folder shows that only the folder is dropped and
        // the rest is still restored.
        store.SetFlag("options/qsoCount", true);
        const TKeptChoices restored = RestoreChoices(store, given);
        // The folder passed in takes the place of the rejected one, instead of an empty path.
        EXPECT_EQ(restored.Folder, "/given");
        EXPECT_TRUE(restored.Options.QsoCount);
    }
}

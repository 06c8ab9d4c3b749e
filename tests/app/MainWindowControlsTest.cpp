// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowControls.h"
#include "BarProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every control of the main window: its text, parent and place in it, in tab order, the progress
// bar, the labels and the groups last.
TEST(MainWindowControls, EachControlHasItsTextPlaceAndOptionInTabOrder) {
    // Holds the expected values for one control, in the order the checks below compare them. Place
    // reads left, top, width, height: the progress bar's {0, 213, 481, 16} ends at 213 + 16 = 229,
    // the window's height.
    struct TRow {
        const char* Role;
        TControlKind Kind;
        const char* Text;
        const char* Parent;
        TControlPlace Place;
        // Points to the member of TListOptions that the box sets. Rows that leave it out expect
        // nullptr, as callSignBox, workbookBox, qsoCheckBox and the two radio buttons do.
        bool TListOptions::*Option = nullptr;
    };
    using enum TControlKind;
    // Rows are matched by position, not by Role, so a control added or moved in MainWindowControls
    // needs the same change at the same index here. A place inside a group counts from that
    // group's corner, not the window's.
    const TRow expected[] = {
        {"startButton", Button, "Start", "", {296, 64, 161, 89}},
        {"chooseButton", Button, "Wybierz", "", {384, 24, 73, 25}},
        {"folderEdit", Edit, "", "", {24, 24, 337, 21}},
        {"emailBox", Check, "e-mail", "contentsGroup", {16, 80, 97, 17}, &TListOptions::Email},
        {"operatorsBox",
         Check,
         "operator",
         "contentsGroup",
         {16, 96, 97, 17},
         &TListOptions::Operators},
        {"nameBox",
         Check,
         "nazwisko i imię",
         "contentsGroup",
         {16, 112, 97, 17},
         &TListOptions::Name},
        {"addressBox", Check, "adres", "contentsGroup", {16, 128, 97, 17}, &TListOptions::Address},
        {"pointsBox", Check, "punkty", "contentsGroup", {16, 64, 97, 17}, &TListOptions::Points},
        {"addressAsWholeBox",
         Check,
         "Adres jako całość",
         "contentsGroup",
         {128, 128, 113, 17},
         &TListOptions::AddressAsWhole},
        {"qsoCountBox",
         Check,
         "liczba QSO",
         "contentsGroup",
         {16, 48, 81, 17},
         &TListOptions::QsoCount},
        {"callSignBox", Check, "znak", "contentsGroup", {16, 16, 97, 17}},
        {"categoryBox",
         Check,
         "kategoria --------->",
         "contentsGroup",
         {16, 32, 105, 17},
         &TListOptions::Category},
        {"wholeCategoryButton", Radio, "cała kategoria", "categoryGroup", {8, 16, 105, 17}},
        {"firstLetterButton", Radio, "pierwsza litera", "categoryGroup", {8, 32, 105, 17}},
        {"cabrillo3Box",
         Check,
         "Cabrillo 3",
         "contentsGroup",
         {128, 80, 113, 17},
         &TListOptions::Cabrillo3},
        {"workbookBox", Check, "arkusz XLSX", "contentsGroup", {128, 96, 113, 17}},
        {"utf8Box",
         Check,
         "lista w UTF-8",
         "contentsGroup",
         {128, 112, 113, 17},
         &TListOptions::Utf8},
        {"qsoCheckBox", Check, "kontrola QSO", "", {296, 160, 161, 17}},
        {"endButton", Button, "Koniec", "", {296, 184, 161, 25}},
        {"progressBar", Bar, "", "", {0, 213, 481, 16}},
        {"folderLabel", Label, "Katalog źródłowy", "", {24, 10, 82, 13}},
        {"versionLabel", Label, "", "", {368, 0, 107, 11}},
        {"categoryGroup", Group, "Kategoria", "contentsGroup", {120, 16, 121, 57}},
        {"contentsGroup", Group, "Zawartość listy", "", {24, 56, 249, 153}},
    };
    // Stops the test when the sizes differ, because the loop indexes both tables with one counter
    // and could otherwise read past the end of MainWindowControls.
    ASSERT_EQ(MainWindowControls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TRow& row = expected[i];
        const TControlRow& control = MainWindowControls[i];
        SCOPED_TRACE(row.Role);
        EXPECT_EQ(control.Role, row.Role);
        EXPECT_EQ(control.Kind, row.Kind);
        EXPECT_EQ(control.Text, row.Text);
        EXPECT_EQ(control.Parent, row.Parent);
        EXPECT_EQ(control.Place, row.Place);
        EXPECT_EQ(control.Option, row.Option);
    }
    EXPECT_EQ(MainWindowWidth, 481);
    EXPECT_EQ(MainWindowHeight, 229);
}

TEST(MainWindowControls, AControlsPlaceInTheWindowAddsItsGroups) {
    // The offsets of all enclosing groups are added and the size stays. addressBox is at 16 + 24 =
    // 40 and 128 + 56 = 184; firstLetterButton lies two groups deep, at 8 + 120 + 24 = 152 and 32
    // + 16 + 56 = 104.
    const struct {
        const char* Role;
        TControlPlace InWindow;
    } cases[] = {
        {"startButton", {296, 64, 161, 89}},        {"contentsGroup", {24, 56, 249, 153}},
        {"addressBox", {40, 184, 97, 17}},          {"categoryGroup", {144, 72, 121, 57}},
        {"firstLetterButton", {152, 104, 105, 17}},
    };
    for (const auto& [role, inWindow] : cases) {
        EXPECT_EQ(InMainWindow(MainWindowControl(role)), inWindow) << role;
    }
    // A role that is not in the table must throw rather than give back some default row.
    EXPECT_THROW(MainWindowControl("button1"), std::logic_error);
}

namespace {

// What a bar was told to draw: "r" followed by the maximum for a new stretch, the values it moved
// to.
struct TDrawnBar {
    std::vector<std::string> Told;

    // Both callbacks capture this, so the TDrawnBar must outlive the progress made here and stay
    // where it is; the tests declare the bar first for that reason.
    TBarProgress Progress(int pixels) {
        return TBarProgress(
            pixels,
            [this](int maximum) {
                Told.emplace_back("r");
                Told.push_back(std::to_string(maximum));
            },
            [this](int value) { Told.push_back(std::to_string(value)); });
    }
};

} // namespace

// The bar is drawn again only when its filled part grows by a pixel: 10 px for 40 entries, once
// every 4 entries; then again for the check's steps.
TEST(BarProgress, DrawsOnlyWhenTheFilledPartGrowsByAPixel) {
    TDrawnBar bar;
    TBarProgress progress = bar.Progress(10);

    progress.Begin(std::vector<bool>(40, true));
    // Entry 0 draws the empty bar, then entry 4 fills the first pixel, entry 8 the second. Entry
    // 39 still falls within the ninth pixel, so 36 is the last value told.
    for (std::size_t entry = 0; entry < 40; ++entry) {
        progress.Reach(entry);
    }
    // Starts a new stretch on the same bar: a second "r" with the maximum 3, after which the steps
    // count from 1.
    progress.BeginCheck(3);
    for (int step = 0; step < 3; ++step) {
        progress.CheckStep();
    }

    EXPECT_EQ(bar.Told, (std::vector<std::string>{"r", "40", "0", "4", "8", "12", "16", "20", "24",
                                                  "28", "32", "36", "r", "3", "1", "2", "3"}));
}

TEST(BarProgress, AnEmptyStretchOrABarWithoutWidthIsDrawnOnce) {
    TDrawnBar empty;
    TBarProgress nothing = empty.Progress(481);
    // With no entries the maximum is 0, and the second Reach(0) adds nothing to the list.
    nothing.Begin({});
    nothing.Reach(0);
    nothing.Reach(0);
    EXPECT_EQ(empty.Told, (std::vector<std::string>{"r", "0", "0"}));

    TDrawnBar narrow;
    // On a bar 0 pixels wide no step can fill a pixel, yet both steps, 1 and 2, are expected after
    // the maximum.
    TBarProgress unseen = narrow.Progress(0);
    unseen.BeginCheck(2);
    unseen.CheckStep();
    unseen.CheckStep();
    EXPECT_EQ(narrow.Told, (std::vector<std::string>{"r", "2", "1", "2"}));
}

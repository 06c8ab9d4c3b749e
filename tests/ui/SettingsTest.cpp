// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsFixture.h"

#include "DirectoryListBox.h"
#include "WindowSettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Every box turned away from the state the window starts in.
const TListOptions EveryBoxTurned{.Category = false,
                                  .CategoryMode = cmWhole,
                                  .QsoCount = true,
                                  .Points = true,
                                  .Email = true,
                                  .Operators = true,
                                  .Name = true,
                                  .Address = true,
                                  .AddressAsWhole = false,
                                  .Cabrillo3 = true,
                                  .Utf8 = true};

void TurnEveryBox(TForm1& form) {
    for (QCheckBox* box : {form.CheckBox1, form.CheckBox10, form.CheckBox7, form.CheckBox2,
                           form.CheckBox3, form.CheckBox4, form.CheckBox5, form.CheckBox8,
                           form.CheckBox12, form.CheckBox13, form.CheckBox14}) {
        box->click();
    }
    form.RadioButton1->click();
}

// The window tests with the settings kept in a file of their own, as the start-up keeps them in
// the user's.
class TSettingsTest : public TWindowsTest {
protected:
    // A window started the way the start-up starts one: made, then given what was kept.
    std::unique_ptr<TForm1> NextStart() const {
        auto form = std::make_unique<TForm1>();
        QSettings store(File, QSettings::IniFormat);
        TWindowSettings(store).Restore(*form);
        form->show();
        return form;
    }

    TTempFolder Kept;
    const QString File = QString::fromStdString((Kept / "zestawnik.ini").string());
    QSettings Store{File, QSettings::IniFormat};
    TWindowSettings Settings{Store};
};

} // namespace

TEST_F(TSettingsTest, AFirstStartWithNothingKeptIsTheWindowAsMade) {
    const auto form = NextStart();

    EXPECT_EQ(OptionsShown(*form), TListOptions{});
    EXPECT_TRUE(form->Edit1->text().isEmpty());
    EXPECT_FALSE(form->CheckBox8->isVisible());
    EXPECT_FALSE(form->CheckBox12->isChecked());
    EXPECT_FALSE(form->CheckBox13->isChecked());
    EXPECT_FALSE(form->CheckBox14->isChecked());
}

TEST_F(TSettingsTest, TheChoicesAtARunsStartComeBackAtTheNextStart) {
    std::filesystem::create_directory(Disk / "zawody");
    Disk.Write("zawody/q1aa.log", "CALLSIGN: Q1AA\r\n");
    Main->SetSettings(&Settings);
    Main->Button4->click();
    OpenFolder("zawody");
    Chooser->Button1->click();
    TurnEveryBox(*Main);
    ASSERT_EQ(OptionsShown(*Main), EveryBoxTurned);

    Main->Button1->click();
    ASSERT_TRUE(std::filesystem::exists(TodaysListFile(Disk / "zawody")));
    // Changed after the run's start and never saved.
    Main->CheckBox12->click();

    const auto form = NextStart();
    EXPECT_EQ(OptionsShown(*form), EveryBoxTurned);
    EXPECT_EQ(form->SourceFolder(), Disk / "zawody");
    EXPECT_EQ(form->Edit1->text(), Main->Edit1->text());
    EXPECT_TRUE(form->CheckBox8->isVisible());
    // "arkusz XLSX" is no list option; a build without workbooks cannot tick it.
    EXPECT_EQ(form->CheckBox13->isChecked(), form->CheckBox13->isEnabled());
    // Its chooser opens at the kept folder.
    auto* chooser = new TForm2(form.get());
    EXPECT_EQ(chooser->DirectoryListBox1->Directory(), Disk / "zawody");

    // The other radio button comes back as well.
    Main->RadioButton2->click();
    Main->Button1->click();
    EXPECT_EQ(OptionsShown(*NextStart()).CategoryMode, cmFirstLetter);
}

TEST_F(TSettingsTest, KoniecAndTheCloseBoxKeepTheChoices) {
    struct TCase {
        const char* Name;
        void (*End)(TForm1&);
    };
    const TCase cases[] = {
        {"Koniec", [](TForm1& main) { main.Button2->click(); }},
        {"close box", [](TForm1& main) { main.close(); }},
    };
    Main->SetSettings(&Settings);
    for (const auto& [name, end] : cases) {
        SCOPED_TRACE(name);
        Main->show();
        Main->CheckBox12->click();
        const bool ticked = Main->CheckBox12->isChecked();

        RunUntilTheProgramEnds([&, end = end] { end(*Main); });

        EXPECT_EQ(NextStart()->CheckBox12->isChecked(), ticked);
    }
}

TEST_F(TSettingsTest, AKeptFolderThatIsGoneIsNotRestored) {
    std::filesystem::create_directory(Disk / "stary");
    Main->SetSettings(&Settings);
    Main->SetSourceFolder(Disk / "stary");
    Main->CheckBox10->click();
    Main->Button1->click();
    std::filesystem::remove_all(Disk / "stary");

    const auto form = NextStart();
    EXPECT_TRUE(form->Edit1->text().isEmpty());
    EXPECT_TRUE(form->SourceFolder().empty());
    EXPECT_TRUE(form->CheckBox10->isChecked());
}

TEST_F(TWindowsTest, AWindowWithoutSettingsKeepsNothing) {
    // The test program points the user's settings into a folder of its own.
    const std::filesystem::path config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(QSettings(QStringLiteral("Zestawnik"), QStringLiteral("Zestawnik"))
                    .fileName()
                    .startsWith(QString::fromStdString(config.string())));
    Disk.Write("q1aa.log", "CALLSIGN: Q1AA\r\n");
    Main->Button4->click();
    Chooser->Button1->click();
    Main->CheckBox12->click();
    Main->Button1->click();

    RunUntilTheProgramEnds([&] { Main->Button2->click(); });

    EXPECT_TRUE(std::filesystem::is_empty(config));
}

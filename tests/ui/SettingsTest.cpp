// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsFixture.h"

#include "DirectoryListBox.h"
#include "QtSettingsStore.h"
#include "UiPlatform.h"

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

// A click toggles, so this gives EveryBoxTurned only when called once on a window still in its
// first state; a second call would turn the boxes back. A click on a disabled box does nothing,
// which matters for workbookBox in a build without workbooks.
void TurnEveryBox(TMainWindow& form) {
    for (QCheckBox* box : {form.categoryBox, form.qsoCountBox, form.pointsBox, form.emailBox,
                           form.operatorsBox, form.nameBox, form.addressBox, form.addressAsWholeBox,
                           form.cabrillo3Box, form.workbookBox, form.utf8Box}) {
        box->click();
    }
    // By now the category box is off. The mode is still turned, so EveryBoxTurned pairs Category
    // false with cmWhole.
    form.wholeCategoryButton->click();
}

// The window tests with the settings kept in a file of their own, as the start-up keeps them in
// the user's.
class TSettingsTest : public TWindowsTest {
protected:
    // A form and its window started the way the start-up starts them: the form given what was
    // kept, then drawn.
    struct TStart {
        // Declared before Window, which is built over it, so that the form is destroyed last.
        TMainForm Form{BuiltInWorkbook()};
        std::unique_ptr<TMainWindow> Window;
    };
    // Reads the file through a QSettings of its own. Qt shares the values of one file between the
    // QSettings objects of a process, so what the test's form has just kept through Store is seen
    // here while that form is still alive.
    std::unique_ptr<TStart> NextStart() const {
        auto start = std::make_unique<TStart>();
        QSettings store(File, QSettings::IniFormat);
        // The store is a temporary that ends with this statement, so a started form keeps nothing
        // later unless the test calls KeepChoicesIn on it.
        start->Form.Restore(TQtSettingsStore(store));
        start->Window = std::make_unique<TMainWindow>(start->Form);
        // isVisible() is false for every child of a window not shown, so the checks on
        // addressAsWholeBox mean something only after this.
        start->Window->show();
        return start;
    }

    // The order of these four members matters: each is built from the one before it. They go in
    // reverse, so Store writes its last values while the folder is still there.
    TTempFolder Kept;
    const QString File = QString::fromStdString((Kept / "zestawnik.ini").string());
    QSettings Store{File, QSettings::IniFormat};
    TQtSettingsStore Settings{Store};
};

} // namespace

TEST_F(TSettingsTest, AFirstStartWithNothingKeptIsTheWindowAsMade) {
    const auto next = NextStart();

    EXPECT_EQ(next->Form.Options(), TListOptions{});
    EXPECT_TRUE(next->Window->folderEdit->text().isEmpty());
    // The window is shown, so a false here means that this box itself is hidden.
    EXPECT_FALSE(next->Window->addressAsWholeBox->isVisible());
    EXPECT_FALSE(next->Window->cabrillo3Box->isChecked());
    EXPECT_FALSE(next->Window->workbookBox->isChecked());
    EXPECT_FALSE(next->Window->utf8Box->isChecked());
}

TEST_F(TSettingsTest, TheChoicesAtARunsStartComeBackAtTheNextStart) {
    std::filesystem::create_directory(Disk / "zawody");
    Disk.Write("zawody/q1aa.log", "CALLSIGN: Q1AA\r\n");
    // Comes before the run, since a form with no store set has nowhere to keep its choices.
    Form.KeepChoicesIn(&Settings);
    Main->chooseButton->click();
    OpenFolder("zawody");
    Chooser->chooseButton->click();
    TurnEveryBox(*Main);
    // Stops here if a click did not reach the form; otherwise the comparison after the next start
    // would blame the keeping.
    ASSERT_EQ(Form.Options(), EveryBoxTurned);

    StartAndWait();
    ASSERT_TRUE(std::filesystem::exists(TodaysListFile(Disk / "zawody")));
    // Changed after the run's start and never saved.
    Main->cabrillo3Box->click();

    const auto next = NextStart();
    EXPECT_EQ(next->Form.Options(), EveryBoxTurned);
    EXPECT_EQ(next->Form.Folder(), Disk / "zawody");
    EXPECT_EQ(next->Window->folderEdit->text(), Main->folderEdit->text());
    // The address option came back ticked, and this box shows with it, unlike at a first start.
    EXPECT_TRUE(next->Window->addressAsWholeBox->isVisible());
    // "arkusz XLSX" is no list option; a build without workbooks cannot tick it.
    EXPECT_EQ(next->Window->workbookBox->isChecked(), next->Window->workbookBox->isEnabled());
    // Its chooser opens at the kept folder.
    EXPECT_EQ(TFolderBrowser(next->Form, MachineDrives()).Folder(), Disk / "zawody");

    // The other radio button comes back as well.
    Main->firstLetterButton->click();
    // The first run kept cmWhole, so cmFirstLetter at the next start shows that a later run's
    // start replaces the kept value.
    StartAndWait();
    EXPECT_EQ(NextStart()->Form.Options().CategoryMode, cmFirstLetter);
}

// No run starts here, so ending the program is the only moment at which the choice can be kept.
TEST_F(TSettingsTest, KoniecAndTheCloseBoxKeepTheChoices) {
    struct TCase {
        const char* Name;
        void (*End)(TMainWindow&);
    };
    const TCase cases[] = {
        {"Koniec", [](TMainWindow& main) { main.endButton->click(); }},
        {"close box", [](TMainWindow& main) { main.close(); }},
    };
    Form.KeepChoicesIn(&Settings);
    for (const auto& [name, end] : cases) {
        SCOPED_TRACE(name);
        // The case before has ended with the window closed, so it is shown again for the next one.
        Main->show();
        // The box goes from off to on in the first case and from on to off in the second. Each
        // case thus expects a value other than the one already kept, and an end that saved nothing
        // would fail.
        Main->cabrillo3Box->click();
        const bool ticked = Main->cabrillo3Box->isChecked();

        // The structured binding is copied into a capture of its own, as not every compiler lets a
        // lambda capture one by reference.
        RunUntilTheProgramEnds([&, end = end] { end(*Main); });

        EXPECT_EQ(NextStart()->Window->cabrillo3Box->isChecked(), ticked);
    }
}

TEST_F(TSettingsTest, AKeptFolderThatIsGoneIsNotRestored) {
    std::filesystem::create_directory(Disk / "stary");
    Form.KeepChoicesIn(&Settings);
    Form.SetFolder(Disk / "stary");
    // A second choice kept beside the folder: it must come back ticked, which shows that the
    // settings were read and only the missing folder was dropped.
    Main->qsoCountBox->click();
    StartAndWait();
    // Removed only after the run, whose start has kept the path while the folder still existed.
    std::filesystem::remove_all(Disk / "stary");

    const auto next = NextStart();
    EXPECT_TRUE(next->Window->folderEdit->text().isEmpty());
    EXPECT_TRUE(next->Form.Folder().empty());
    EXPECT_TRUE(next->Window->qsoCountBox->isChecked());
}

// A settings file of a version that kept each box under its control's name: the choices come
// back, and the next save keeps them under their role names alone.
TEST_F(TSettingsTest, ASettingsFileOfAnEarlierVersionIsReadOnce) {
    std::filesystem::create_directory(Disk / "zawody");
    {
        // The inner scope destroys this object before the test goes on, which writes the old keys
        // to the file.
        QSettings earlier(File, QSettings::IniFormat);
        earlier.setValue(QStringLiteral("Katalog"), PathText(Disk / "zawody"));
        earlier.setValue(QStringLiteral("CheckBox10"), true);
        earlier.setValue(QStringLiteral("RadioButton1"), true);
        earlier.setValue(QStringLiteral("RadioButton2"), false);
        earlier.setValue(QStringLiteral("CheckBox14"), true);
    }
    Store.sync();

    const auto next = NextStart();
    EXPECT_EQ(next->Form.Folder(), Disk / "zawody");
    // Options with no old key in the file come out at the defaults of TListOptions.
    EXPECT_EQ(next->Form.Options(),
              (TListOptions{.CategoryMode = cmWhole, .QsoCount = true, .Utf8 = true}));
    EXPECT_TRUE(next->Window->wholeCategoryButton->isChecked());

    next->Form.KeepChoicesIn(&Settings);
    // Ending the form saves without a run.
    next->Form.End();
    const QStringList keys = QSettings(File, QSettings::IniFormat).allKeys();
    // Had the save left the five old keys beside the new ones, there would be 19.
    EXPECT_EQ(keys.size(), 14);
    for (const char* key :
         {"folder", "options/qsoCount", "options/wholeCategory", "options/utf8"}) {
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
    }
    for (const char* old :
         {"Katalog", "CheckBox10", "RadioButton1", "RadioButton2", "CheckBox14"}) {
        EXPECT_FALSE(keys.contains(QString::fromLatin1(old))) << old;
    }
    // This start finds the new keys alone, so equal options show that nothing was lost in the
    // change of names.
    EXPECT_EQ(NextStart()->Form.Options(), next->Form.Options());
}

// Uses the plain fixture, where KeepChoicesIn is never called, and passes through both moments
// that keep choices elsewhere: a run's start and the program's end.
TEST_F(TWindowsTest, AWindowWithoutSettingsKeepsNothing) {
    // The test program points the user's settings into a folder of its own.
    const std::filesystem::path config = std::getenv("XDG_CONFIG_HOME");
    // Without this the empty folder at the end would prove nothing, as settings could have been
    // written somewhere else.
    ASSERT_TRUE(QSettings(QStringLiteral("Zestawnik"), QStringLiteral("Zestawnik"))
                    .fileName()
                    .startsWith(QString::fromStdString(config.string())));
    Disk.Write("q1aa.log", "CALLSIGN: Q1AA\r\n");
    Main->chooseButton->click();
    Chooser->chooseButton->click();
    Main->cabrillo3Box->click();
    StartAndWait();

    RunUntilTheProgramEnds([&] { Main->endButton->click(); });

    EXPECT_TRUE(std::filesystem::is_empty(config));
}

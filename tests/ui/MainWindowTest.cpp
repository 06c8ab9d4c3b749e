// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsFixture.h"

#include "DirectoryListBox.h"
#include "FileListBox.h"
#include "FolderNames.h"
#include "GatedWorkbook.h"
#include "MainWindowControls.h"
#include "SystemProbes.h"
#include "UiPlatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// One contact on the QSO line and a two-word category, with CRLF line ends. A default run writes
// only the category's first letter, so "A LOW" comes out as "A" in the lists the tests compare.
constexpr const char* FirstLog = "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\nCATEGORY: A LOW\r\n"
                                 "QSO: 3500 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n"
                                 "END-OF-LOG:\r\n";
// The counterpart of FirstLog: LF line ends, no QSO line and no END-OF-LOG. It gives a list line
// with an empty contact count and, when a run reads it, a remark that the log has no QSO lines.
constexpr const char* SecondLog = "START-OF-LOG: 2.0\nCALLSIGN: Q2BBB\nCATEGORY: B\n";

// A build without libxlsxwriter offers no workbook.
const bool WorkbooksBuilt = BuiltInWorkbook() != nullptr;

// Records the addresses the desktop is asked to open.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    // In the order the requests came, so a test can compare the whole list and also see a request
    // made twice.
    QList<QUrl> Urls;
public slots:
    // RealCompletionBoxHoldsTheReportAndOpensTheListOrTheFolder hands this method to Qt by its
    // name as text, so it has to stay a slot. A new name here needs the same change in that
    // string, which the compiler doesn't check.
    void Open(const QUrl& url) { Urls.append(url); }
};

} // namespace

TEST_F(TWindowsTest, StartsAsTheStartUpLeavesIt) {
    // The position expected below follows from this size: (800 − 481) / 2 gives 159 and (800 −
    // 229) / 2 gives 285, both rounded down. A change of the window's size therefore changes both
    // expectations.
    EXPECT_EQ(Main->size(), QSize(481, 229));
    // Equal limits are what keep the user from resizing the window, which the controls with their
    // fixed places rely on.
    EXPECT_EQ(Main->minimumSize(), Main->maximumSize());
    // Centred on the test platform's one 800 × 800 screen.
    EXPECT_EQ(Main->pos(), QPoint(159, 285));
    EXPECT_EQ(Main->windowTitle(), "Zestawnik");
    EXPECT_FALSE(Main->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Main->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(Chooser->size(), QSize(351, 232));
    EXPECT_EQ(Chooser->minimumSize(), Chooser->maximumSize());
    EXPECT_EQ(Chooser->windowTitle(), "Wybór folderu");
    EXPECT_FALSE(Chooser->isVisible());

    EXPECT_TRUE(Main->folderEdit->text().isEmpty());
    EXPECT_TRUE(Main->folderEdit->isReadOnly());
    EXPECT_TRUE(Main->categoryBox->isChecked());
    // Checked although hidden: the box holds its default from the start, ready for the moment
    // "address" is switched on.
    EXPECT_TRUE(Main->addressAsWholeBox->isChecked());
    EXPECT_FALSE(Main->addressAsWholeBox->isVisible());
    EXPECT_TRUE(Main->callSignBox->isChecked());
    EXPECT_FALSE(Main->callSignBox->isEnabled());
    for (const QCheckBox* box :
         {Main->cabrillo3Box, Main->workbookBox, Main->utf8Box, Main->qsoCheckBox}) {
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(box->isVisible());
    }
    // The box stays visible in either build; without a workbook writer it is only disabled.
    EXPECT_EQ(Main->workbookBox->isEnabled(), WorkbooksBuilt);
    // The version is joined in by the compiler, as neighbouring string literals are, so the macro
    // has to expand to a quoted string.
    EXPECT_EQ(Main->versionLabel->text(), "Wersja " ZESTAWNIK_PROJECT_VERSION " dla Qt");
    EXPECT_FALSE(Main->progressBar->isVisible());
    // The range of the idle bar. A run replaces the maximum with its own number of steps, which
    // later tests read back after the run.
    EXPECT_EQ(Main->progressBar->minimum(), 0);
    EXPECT_EQ(Main->progressBar->maximum(), 100);
    EXPECT_FALSE(Main->progressBar->isTextVisible());

    // The boxes as they stand give the list a default run writes.
    EXPECT_EQ(Form.Options(), TListOptions{});
}

// Every control of the main window's table in its parent, at its place, with its text; the
// version label says its own.
TEST_F(TWindowsTest, DrawsEveryControlOfTheTable) {
    // Reads the text of a control through the base class that has it. Check boxes, radio buttons
    // and push buttons all derive from QAbstractButton, so one cast serves the three.
    const auto textOf = [](const QWidget& control) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
            return button->text();
        }
        if (const auto* label = qobject_cast<const QLabel*>(&control)) {
            return label->text();
        }
        if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
            return group->title();
        }
        if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
            return edit->text();
        }
        // A control of any other kind counts as having no text, so its row in the table must have
        // an empty one.
        return QString();
    };
    for (const TControlRow& row : MainWindowControls) {
        const std::string role(row.Role);
        SCOPED_TRACE(role);
        // findChild looks through the whole tree below the window, so a control inside a group box
        // is found too. That it sits in the right parent has to be checked separately.
        const auto* control = Main->findChild<QWidget*>(QString::fromStdString(role));
        // ASSERT rather than EXPECT, because the lines below use the pointer.
        ASSERT_NE(control, nullptr);
        const QWidget* parent = control->parentWidget();
        // The table writes the main window itself as an empty parent name; other parents are given
        // by their object names.
        EXPECT_EQ(parent == Main.get() ? "" : parent->objectName().toStdString(), row.Parent);
        // Qt measures geometry from the parent's corner, so the place of a control in a group box
        // counts from that box, not from the window.
        EXPECT_EQ(control->geometry(),
                  QRect(row.Place.Left, row.Place.Top, row.Place.Width, row.Place.Height));
        if (role != "versionLabel") {
            EXPECT_EQ(textOf(*control).toStdString(), row.Text);
        }
    }
}

// Walks the focus round the whole window once, from "Start" back to "Start", noting the name of
// each control that receives it.
TEST_F(TWindowsTest, TabGoesThroughTheControlsInTheirOrder) {
    // QApplication::focusWidget() gives null while no window of the program is active, and the
    // loop below uses its result at once.
    QApplication::setActiveWindow(Main.get());
    Main->startButton->setFocus();
    // The first name is repeated at the end to prove that Tab wraps round. The full list has 17
    // names, which stand for 16 moves.
    std::vector<std::string> expected = {
        "startButton",  "chooseButton", "folderEdit",          "emailBox",
        "operatorsBox", "nameBox",      "addressBox",          "pointsBox",
        "qsoCountBox",  "categoryBox",  "wholeCategoryButton", "cabrillo3Box",
        "workbookBox",  "utf8Box",      "qsoCheckBox",         "endButton",
        "startButton"};
    // A disabled box is passed over by Tab, so its name leaves the expected order. The loop below
    // takes its number of steps from the shortened list.
    if (!WorkbooksBuilt) {
        std::erase(expected, "workbookBox");
    }
    std::vector<std::string> order;
    for (std::size_t step = 0; step < expected.size(); ++step) {
        // The name is noted before Tab is pressed, so the starting control is recorded too and the
        // move made by the last key press isn't.
        order.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // progressBar, the hidden addressAsWholeBox and the disabled callSignBox (and workbookBox in a
    // build without workbooks) take no focus; the radio buttons of one group are one stop.
    EXPECT_EQ(order, expected);
}

TEST_F(TWindowsTest, EachBoxSetsItsOption) {
    // Pairs a control with the option it must set. The pointer to member lets one loop read a
    // different bool of TListOptions for each row.
    struct TCase {
        QAbstractButton* Control;
        bool TListOptions::*Option;
    };
    const TCase cases[] = {
        {Main->qsoCountBox, &TListOptions::QsoCount},
        {Main->pointsBox, &TListOptions::Points},
        {Main->emailBox, &TListOptions::Email},
        {Main->operatorsBox, &TListOptions::Operators},
        {Main->nameBox, &TListOptions::Name},
        {Main->addressBox, &TListOptions::Address},
        {Main->cabrillo3Box, &TListOptions::Cabrillo3},
        {Main->utf8Box, &TListOptions::Utf8},
    };
    // The rows are for boxes that start unchecked: the first click must set the option and the
    // second clear it. Each row leaves the form as it found it, so their order is free. The
    // category and address-as-whole boxes start checked and are tested apart.
    for (const auto& [control, option] : cases) {
        SCOPED_TRACE(control->objectName().toStdString());
        control->click();
        EXPECT_TRUE(Form.Options().*option);
        control->click();
        EXPECT_FALSE(Form.Options().*option);
    }
    // This box starts checked, so a single click switches the option off.
    Main->categoryBox->click();
    EXPECT_FALSE(Form.Options().Category);
    // The mode still changes while the category itself is off. click() does nothing on a disabled
    // button, so the radio buttons must stay enabled here.
    Main->wholeCategoryButton->click();
    EXPECT_EQ(Form.Options().CategoryMode, cmWhole);
    Main->firstLetterButton->click();
    EXPECT_EQ(Form.Options().CategoryMode, cmFirstLetter);
}

// Switches the dependent box off while it can be seen, then hides and shows it again, to prove
// that hiding doesn't bring back the default.
TEST_F(TWindowsTest, AddressAsWholeShowsOnlyWithAddressAndKeepsItsState) {
    Main->addressBox->click();
    EXPECT_TRUE(Main->addressAsWholeBox->isVisible());
    EXPECT_TRUE(Main->addressAsWholeBox->isChecked());

    // Done while the box is visible; the next click hides it, with its new state.
    Main->addressAsWholeBox->click();
    Main->addressBox->click();
    EXPECT_FALSE(Main->addressAsWholeBox->isVisible());
    EXPECT_FALSE(Main->addressAsWholeBox->isChecked());
    EXPECT_FALSE(Form.Options().Address);

    Main->addressBox->click();
    EXPECT_TRUE(Main->addressAsWholeBox->isVisible());
    // Read from the form and not from the box, so the remembered state must also reach the options
    // of the next run.
    EXPECT_FALSE(Form.Options().AddressAsWhole);
}

// The test's folder holds a log but was not chosen, so a run that fell back on some folder of its
// own accord would show up in the names compared below.
TEST_F(TWindowsTest, StartWithoutAFolderShowsTheErrorAndDoesNothingElse) {
    Disk.Write("a.log", FirstLog);
    // Noted instead of assumed: the test is about the bar not moving, whatever value it starts
    // with.
    const int valueBefore = Main->progressBar->value();

    StartAndWait();

    // The elements of Boxes are read right after this, so a wrong count has to end the test here.
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Icon, TBoxIcon::Error);
    EXPECT_EQ(Boxes[0].Title, "Error");
    EXPECT_EQ(Boxes[0].Text, "Brak katalogu źródłowego!");
    EXPECT_EQ(NamesIn(Disk.Path()), std::vector<std::string>{"a.log"});
    EXPECT_FALSE(Main->progressBar->isVisible());
    EXPECT_EQ(Main->progressBar->maximum(), 100);
    EXPECT_EQ(Main->progressBar->value(), valueBefore);
}

TEST_F(TWindowsTest, RunFromTheChooserWritesTheListAndReportsIt) {
    // Two logs with different extensions and one file that is no log: enough to tell apart the
    // count of logs (2), the remarks (2) and the steps of the progress bar (3).
    std::filesystem::create_directory(Disk / "zawody");
    Disk.Write("zawody/q1aa.log", FirstLog);
    Disk.Write("zawody/Q2BBB.cbr", SecondLog);
    Disk.Write("zawody/uwagi.txt", "nie log\n");

    Main->chooseButton->click();
    ASSERT_TRUE(Chooser->isVisible());
    OpenFolder("zawody");
    Chooser->chooseButton->click();
    EXPECT_FALSE(Chooser->isVisible());
    EXPECT_EQ(Main->folderEdit->text().toStdString(), (Disk / "zawody").string());

    // Switches on the column of contact counts, so that the list shows 1 for Q1AA and blanks for
    // the log without QSO lines.
    Main->qsoCountBox->click();
    // Somewhere else first, so that only the run can have put it at the bottom.
    Main->progressBar->setGeometry(40, 50, 200, 16);
    StartAndWait();

    const std::filesystem::path list = TodaysListFile(Disk / "zawody");
    // Bytes are compared, so the padding and line ends count. Both lines have 18 characters before
    // CRLF: the columns are as wide for Q1AA as for Q2BBB, and the LF line ends of the second log
    // don't carry over.
    EXPECT_EQ(ReadFileBytes(list), "Q1AA   A       1  \r\n"
                                   "Q2BBB  B          \r\n");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Icon, TBoxIcon::Information);
    EXPECT_EQ(Boxes[0].Title, "Komunikat");
    // The two remarks are the skipped uwagi.txt and the log without QSO lines. Only the logs are
    // counted as checked, which is why that number is 2 and not 3.
    EXPECT_EQ(Boxes[0].Text, "Analiza zakończona!\nWyniki zapisane w pliku " +
                                 list.filename().string() + ".\n\nSprawdzono 2 logi.\nUwagi: 2.");
    EXPECT_EQ(Boxes[0].Details, "Pominięty plik: uwagi.txt (nazwa bez .log, .cbr i .edi).\n"
                                "Log bez linii QSO: Q2BBB.cbr.");
    EXPECT_EQ(Boxes[0].FileToOpen, list.string());
    EXPECT_FALSE(Main->progressBar->isVisible());
    // All three entries of the folder are steps, the skipped file included.
    EXPECT_EQ(Main->progressBar->maximum(), 3);
    // The bar spans the window's width and ends at its lower edge: 213 + 16 = 229, the window's
    // height.
    EXPECT_EQ(Main->progressBar->geometry(), QRect(0, 213, 481, 16));
    EXPECT_TRUE(Main->startButton->isEnabled());
    // The chooser, still at that folder, shows the new list among the logs.
    EXPECT_EQ(
        ItemTexts(*Chooser->fileList),
        (std::vector<std::string>{"q1aa.log", "Q2BBB.cbr", "uwagi.txt", list.filename().string()}));
}

TEST_F(TWindowsTest, TheCabrillo3BoxReadsTheNewerTagsAndTheMessageSaysSoWhileItIsOff) {
    // Category, e-mail and address stand here only under their separate Cabrillo 3 tags, so a run
    // without that option finds none of them. The \x9c byte is followed by a backslash on purpose
    // of syntax: a hex escape swallows every hex digit that comes after it.
    Disk.Write("q1aa.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\nCATEGORY-OPERATOR: SINGLE-OP\r\n"
                           "CATEGORY-BAND: 40M\r\nEMAIL: q1aa@example.org\r\n"
                           "ADDRESS-CITY: Wie\x9c\r\n"
                           "QSO: 7000 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n"
                           "END-OF-LOG:\r\n");
    // The chooser opens at the test's own folder, so accepting it without browsing chooses
    // Disk.Path().
    Main->chooseButton->click();
    Chooser->chooseButton->click();
    Main->wholeCategoryButton->click();
    Main->emailBox->click();
    Main->addressBox->click();
    // Both runs write to this one name, the second over the first, so the list has to be read
    // between them.
    const std::filesystem::path list = TodaysListFile(Disk.Path());
    const std::string done = "Analiza zakończona!\nWyniki zapisane w pliku " +
                             list.filename().string() + ".\n\nSprawdzono 1 log.";

    StartAndWait();
    // With the newer tags unread, the e-mail, category and address columns are there but empty,
    // which leaves 13 blanks after the call sign.
    EXPECT_EQ(ReadFileBytes(list), "Q1AA" + std::string(13, ' ') + "\r\n");
    Main->cabrillo3Box->click();
    StartAndWait();
    // The same log and options with the box on fill all three columns. The \x9c byte comes out as
    // it went in, since the UTF-8 box was left off.
    EXPECT_EQ(ReadFileBytes(list), "Q1AA  SINGLE-OP 40M    q1aa@example.org  Wie\x9c   \r\n");

    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].Text, done + "\n\n1 log z nagłówkami Cabrillo 3. Zaznacz „Cabrillo 3”, "
                                    "aby odczytać jego e-mail, kategorię i adres.");
    // Compared with the whole text, so the hint must be gone. The list left by the first run is in
    // the folder by now, yet it adds neither a log nor a remark.
    EXPECT_EQ(Boxes[1].Text, done);
}

TEST_F(TWindowsTest, ArkuszXlsxWritesTheWorkbookBesideTheList) {
    // The box is disabled in such a build, so clicking it would not ask for a workbook.
    if (!WorkbooksBuilt) {
        GTEST_SKIP() << "built without workbooks";
    }
    Disk.Write("q1aa.log", FirstLog);
    // Sets the folder straight in the form, past the chooser, which other tests cover.
    Form.SetFolder(Disk.Path());

    Main->workbookBox->click();
    StartAndWait();

    const std::filesystem::path list = TodaysListFile(Disk.Path());
    // The workbook takes the list's name with another extension, so the two lie side by side in
    // the source folder.
    const std::string workbook = std::filesystem::path(list).replace_extension(".xlsx").filename();
    // An XLSX file is a ZIP archive, and these four bytes open one. That shows a real workbook was
    // written without reading its sheets.
    EXPECT_TRUE(ReadFileBytes(Disk / workbook).starts_with("PK\x03\x04"));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Analiza zakończona!\nWyniki zapisane w pliku " +
                                 list.filename().string() + ".\nArkusz zapisany w pliku " +
                                 workbook + ".\n\nSprawdzono 1 log.");
}

TEST_F(TWindowsTest, KontrolaQsoChecksTheQsosAndTheMessageSaysWhatItFound) {
    Disk.Write("q1aa.log", FirstLog);
    // The other side of the contact in FirstLog: the same band and mode, the call signs swapped
    // and the time one minute later. The check must still match the two.
    Disk.Write("q9zz.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q9ZZ\r\n"
                           "QSO: 3500 CW 2026-12-05 1201 Q9ZZ 599 001 Q1AA 599 001\r\n");
    Form.SetFolder(Disk.Path());

    Main->qsoCheckBox->click();
    // The check is a setting of its own in the form, read through Check() and not through
    // Options().
    EXPECT_TRUE(Form.Check());
    StartAndWait();

    const std::filesystem::path list = TodaysListFile(Disk.Path());
    // Both outputs of the check are named after the list: its stem with " kontrola.txt" for the
    // summary and with " raporty" for the folder of reports.
    const std::string stem = list.stem().string();
    EXPECT_TRUE(std::filesystem::is_regular_file(Disk / (stem + " kontrola.txt")));
    // One report for each log, named after its call sign.
    EXPECT_EQ(NamesIn(Disk / (stem + " raporty")),
              (std::vector<std::string>{"Q1AA.txt", "Q9ZZ.txt"}));
    ASSERT_EQ(Boxes.size(), 1u);
    // The contact counts once in each log, so two matching records make 2 QSO in 2 logs, both
    // confirmed: 2 of 2 is 100,0%.
    EXPECT_EQ(Boxes[0].Text,
              "Analiza zakończona!\nWyniki zapisane w pliku " + list.filename().string() +
                  ".\nKontrola QSO zapisana w pliku " + stem + " kontrola.txt i katalogu " + stem +
                  " raporty.\n\nSprawdzono 2 logi.\n\nKontrola QSO: 2 QSO w 2 logach, "
                  "potwierdzone 2 (100,0%), brak w logu 0, błędny znak 0, "
                  "unikalne 0.");
}

// Chooses A, then browses to B and cancels. The run must use the folder shown in the window, while
// the chooser remembers where the browsing ended.
TEST_F(TWindowsTest, RunReadsTheFolderShownNotTheOneBrowsedTo) {
    std::filesystem::create_directory(Disk / "A");
    std::filesystem::create_directory(Disk / "B");
    Disk.Write("A/q1aa.log", FirstLog);
    Disk.Write("B/q2bbb.log", SecondLog);
    Main->chooseButton->click();
    OpenFolder("A");
    Chooser->chooseButton->click();

    Main->chooseButton->click();
    // A full path, because the chooser stands in A and B is not below it.
    OpenFolder(QString::fromStdString(Disk.Path().string()));
    OpenFolder("B");
    Chooser->cancelButton->click();
    StartAndWait();

    EXPECT_EQ(Main->folderEdit->text().toStdString(), (Disk / "A").string());
    const std::filesystem::path list = TodaysListFile(Disk / "A");
    EXPECT_EQ(ReadFileBytes(list), "Q1AA  A    \r\n");
    // A folder without remarks gets the box as it always was: no count of them, no details.
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Analiza zakończona!\nWyniki zapisane w pliku " +
                                 list.filename().string() + ".\n\nSprawdzono 1 log.");
    EXPECT_EQ(Boxes[0].Details, "");
    // Nothing but the log may be in B: a list here would mean that the run followed the chooser.
    EXPECT_EQ(NamesIn(Disk / "B"), std::vector<std::string>{"q2bbb.log"});
    // The chooser is still where the user left it.
    EXPECT_EQ(Browser.Folder(), Disk / "B");
    EXPECT_EQ(ItemTexts(*Chooser->fileList), std::vector<std::string>{"q2bbb.log"});
}

TEST_F(TWindowsTest, FailedRunShowsTheFailureAndKeepsTheEarlierList) {
    // The broken log below is a symbolic link into /proc, so the test needs a system that has
    // both.
    if (const std::string lacking = Lacking({TCapability::SymbolicLinks, TCapability::ProcFiles});
        !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    // The first run, with a readable log only, leaves the list that the failing run must not
    // touch.
    Disk.Write("q1aa.log", FirstLog);
    Main->chooseButton->click();
    Chooser->chooseButton->click();
    StartAndWait();
    const std::filesystem::path list = TodaysListFile(Disk.Path());
    const std::string earlier = ReadFileBytes(list);
    // The box of the first run is dropped, so that the count and the index below speak of the
    // second run alone.
    Boxes.clear();
    // Opens even for root, and every read of it fails: page 0 of the process is never mapped.
    std::filesystem::create_symlink("/proc/self/mem", Disk / "zepsuty.log");

    StartAndWait();

    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Icon, TBoxIcon::Error);
    EXPECT_EQ(Boxes[0].Title, "Zestawnik");
    EXPECT_EQ(Boxes[0].Text, "Nie można odczytać pliku " + (Disk / "zepsuty.log").string() +
                                 ": błąd wejścia-wyjścia.");
    // The failure must come before the list is replaced: its bytes are the same as after the first
    // run.
    EXPECT_EQ(ReadFileBytes(list), earlier);
    // Exactly these three names: the failed run leaves no half-written or temporary file behind.
    EXPECT_EQ(NamesIn(Disk.Path()),
              (std::vector<std::string>{"q1aa.log", "zepsuty.log", list.filename().string()}));
    EXPECT_FALSE(Main->progressBar->isVisible());
}

TEST_F(TWindowsTest, ProgressBarDrawsOnlyWhatTheEyeCanSee) {
    std::filesystem::create_directory(Disk / "duzo");
    // Empty files that are no logs cost almost nothing to skip, yet each is a step of the bar.
    for (int i = 0; i < 3000; ++i) {
        Disk.Write("duzo/" + std::to_string(i) + ".txt", "");
    }
    Main->chooseButton->click();
    OpenFolder("duzo");
    Chooser->chooseButton->click();
    // Counts the valueChanged signals, which QProgressBar sends only when its value really
    // changes, and takes them as the number of redraws.
    int repaints = 0;
    QObject::connect(Main->progressBar, &QProgressBar::valueChanged, [&] { ++repaints; });

    StartAndWait();

    EXPECT_EQ(Main->progressBar->maximum(), 3000);
    EXPECT_GT(repaints, 0);
    // A bar w pixels wide has at most w + 1 different fills, from none to w. At 481 pixels that
    // allows 482 changes for 3000 entries, so a bar moved at every entry would fail.
    EXPECT_LE(repaints, Main->progressBar->width() + 1);
    EXPECT_FALSE(Main->progressBar->text().contains("3"));
}

// The bar fills through the reading of the folder's entries, then again through the check: the
// check of the QSOs, then each log's report.
TEST_F(TWindowsTest, ProgressBarGoesThroughTheReadingThenTheCheck) {
    Disk.Write("q1aa.log", FirstLog);
    // Without a QSO line, but still a log: it gets a report of its own, and so a step in the
    // second stretch.
    Disk.Write("q9zz.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q9ZZ\r\n");
    Disk.Write("uwagi.txt", "nie log\n");
    Disk.Write("zdjecie.jpg", "");
    Form.SetFolder(Disk.Path());
    Main->qsoCheckBox->click();
    std::vector<std::pair<int, int>> values; // (maximum, value)
    // The maximum is read at the moment of the signal. It tells the two stretches apart, so it has
    // to be set before the first value of a stretch.
    QObject::connect(Main->progressBar, &QProgressBar::valueChanged,
                     [&](int value) { values.emplace_back(Main->progressBar->maximum(), value); });

    StartAndWait();

    // Four entries read, then three steps of the check, each stretch drawn from its start.
    ASSERT_FALSE(values.empty());
    // Four entries: two logs, the text file and the picture.
    EXPECT_EQ(values.front(), std::pair(4, 0));
    // Three steps: one for the check of the QSOs and one for each of the two reports.
    EXPECT_EQ(values.back(), std::pair(3, 3));
    // The first value of the second stretch. It cuts the record in two, and each half is checked
    // by a rule of its own.
    const auto checkStart = std::ranges::find(values, std::pair(3, 0));
    ASSERT_NE(checkStart, values.end());
    EXPECT_TRUE(std::all_of(values.begin(), checkStart, [](auto seen) { return seen.first == 4; }));
    // Pairs are ordered by maximum first, then by value. As this half starts with (3, 0) and ends
    // with (3, 3), being sorted means that the maximum stayed 3 and the value never went back.
    EXPECT_TRUE(std::is_sorted(checkStart, values.end()));
}

// The run held while it writes its outputs: the window answers, "Start" is off, and "Koniec" or
// the close box end the program once the run has ended, with no box when it stopped in time, or
// the box that says the outputs were finished.
TEST_F(TWindowsTest, DuringARunTheWindowAnswersAndKoniecEndsTheProgramOnceTheRunIsOver) {
    // The ways to end the program, as functions that take the window. The lambdas capture nothing,
    // which is what lets them turn into plain function pointers.
    const struct {
        const char* Name;
        void (*End)(TMainWindow&);
    } cases[] = {
        {"Koniec", [](TMainWindow& window) { window.endButton->click(); }},
        {"close box", [](TMainWindow& window) { window.close(); }},
    };
    for (const auto& [name, end] : cases) {
        SCOPED_TRACE(name);
        const std::filesystem::path folder = Disk / name;
        std::filesystem::create_directory(folder);
        Disk.Write(std::string(name) + "/q1aa.log", FirstLog);
        Boxes.clear();
        // The gate, the writer, the form and the window are made in this order because each uses
        // the one before it. They are destroyed in reverse, so none outlives what it points to.
        TGate writing;
        TGatedWorkbook writer;
        writer.Gate = &writing;
        // A form and a window of the test's own, since the workbook writer is given when the form
        // is made.
        TMainForm form(&writer);
        form.SetFolder(folder);
        // The gate sits in the workbook writer, so without a workbook the run would not stop there
        // and the wait below would have nothing to wait for.
        form.SetWorkbook(true);
        TMainWindow window(form);
        window.show();

        window.startButton->click();
        // Blocks until the run has reached the writer. From here to LetGo() the run stands still,
        // so the state of the window can be checked without a race.
        writing.WaitForArrival();
        // The wait above ran no event loop, so what the run has sent to the window in the meantime
        // is handled here, before the window is looked at.
        QApplication::processEvents();
        EXPECT_FALSE(window.startButton->isEnabled());
        EXPECT_TRUE(window.progressBar->isVisible());
        // One log in the folder, one step.
        EXPECT_EQ(window.progressBar->maximum(), 1);
        // The order inside matters: the end is asked for while the run is still held, and only
        // then is the run let go. The other way round, the run could be over before the window is
        // closed.
        RunUntilTheProgramEnds([&, end = end] {
            end(window);
            // Still there, until the run is over.
            EXPECT_TRUE(window.isVisible());
            writing.LetGo();
        });

        EXPECT_FALSE(form.Running());
        // Both outcomes are right, but they must agree with the files: no box goes with no list,
        // and a list goes with the box that says the writing was finished.
        if (Boxes.empty()) {
            EXPECT_FALSE(std::filesystem::exists(TodaysListFile(folder)));
        } else {
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_TRUE(Boxes[0].Text.starts_with("Wybrano „Koniec”, gdy wyniki były już "
                                                  "zapisywane: zapis dokończono.\n\nAnaliza "
                                                  "zakończona!"))
                << Boxes[0].Text;
            EXPECT_TRUE(std::filesystem::exists(TodaysListFile(folder)));
        }
    }
}

TEST_F(TWindowsTest, RealErrorBoxHasItsTitleIconAndOneButton) {
    // Takes the recording function away, so that a real QMessageBox opens and Boxes stays empty.
    ReplaceMessageBox(nullptr);
    // The expectations on the box stand in the callback, so without this flag the test would pass
    // if no box ever came up.
    bool seen = false;
    // Arranged before the run, because a modal box holds up the code that opened it until
    // something closes it.
    WhenABoxShows([&](QMessageBox& shown) {
        QMessageBox* box = &shown;
        seen = true;
        EXPECT_EQ(box->windowTitle(), "Error");
        EXPECT_EQ(box->text(), "Brak katalogu źródłowego!");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        // Inside the callback, ASSERT leaves only the lambda and not the test.
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
        box->buttons().front()->click();
    });

    StartAndWait();

    EXPECT_TRUE(seen);
}

TEST_F(TWindowsTest, RealCompletionBoxHoldsTheReportAndOpensTheListOrTheFolder) {
    ReplaceMessageBox(nullptr);
    Disk.Write("q1aa.log", FirstLog);
    // The same log under a second name, so the call sign occurs twice and the report has exactly
    // one remark.
    Disk.Write("q1aa-2.log", FirstLog);
    Main->chooseButton->click();
    Chooser->chooseButton->click();
    // The path of the list can be worked out before a run has written it. The loop runs the
    // analysis once for each button, over the same folder.
    const struct {
        const char* Button;
        std::filesystem::path Opened;
    } cases[] = {{"Otwórz listę", TodaysListFile(Disk.Path())}, {"Otwórz folder", Disk.Path()}};
    for (const auto& [pressed, path] : cases) {
        SCOPED_TRACE(pressed);
        TUrlCatcher opened;
        // Catches the addresses of local files, so no program is started on the machine that runs
        // the tests.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "Open");
        bool seen = false;
        WhenABoxShows([&, pressed = pressed](QMessageBox& box) {
            seen = true;
            EXPECT_EQ(box.windowTitle(), "Komunikat");
            EXPECT_EQ(box.icon(), QMessageBox::Information);
            EXPECT_TRUE(box.text().endsWith("\n\nSprawdzono 2 logi.\nUwagi: 1."))
                << box.text().toStdString();
            EXPECT_EQ(box.detailedText().toStdString(),
                      "Znak Q1AA w 2 logach: q1aa-2.log, q1aa.log.");
            // Enter then only closes the box and opens nothing.
            EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Ok));
            std::vector<std::string> texts;
            QAbstractButton* open = nullptr;
            for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
                texts.push_back(button->text().toStdString());
                if (button->text() == QString::fromUtf8(pressed)) {
                    open = button;
                }
            }
            // The order in which a message box lays out its buttons depends on the platform, so
            // the texts are compared sorted.
            std::ranges::sort(texts);
            // Qt's own buttons read in Polish.
            EXPECT_EQ(texts, (std::vector<std::string>{"OK", "Otwórz folder", "Otwórz listę",
                                                       "Pokaż szczegóły..."}));
            ASSERT_NE(open, nullptr);
            open->click();
        });

        StartAndWait();

        // The handler points to an object of this pass of the loop, so it has to go before that
        // object does.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(opened.Urls, QList<QUrl>{QUrl::fromLocalFile(PathText(path))});
    }
}

// 75 remarks: the box shows as many as its screen's work area has room for, the last line saying
// how many more there are and where all of them are, and Esc closes it.
TEST_F(TWindowsTest, RealCompletionBoxFitsItsScreenWithItsDetailsOpenAndEscClosesIt) {
    ReplaceMessageBox(nullptr);
    Disk.Write("q1aa.log", FirstLog);
    // Numbers from 100 to 174 have three digits each, so the order by name is also the order by
    // number and "uwagi 100.txt" comes first.
    for (int i = 0; i < 75; ++i) {
        Disk.Write("uwagi " + std::to_string(100 + i) + ".txt", "nie log\n");
    }
    Main->chooseButton->click();
    Chooser->chooseButton->click();
    bool seen = false;
    WhenABoxShows([&](QMessageBox& box) {
        seen = true;
        const QStringList lines = box.detailedText().split(QLatin1Char('\n'));
        // Fewer lines than remarks, or nothing was left out and the last line would be no summary.
        ASSERT_LT(lines.size(), 75);
        EXPECT_EQ(lines.front().toStdString(),
                  "Pominięty plik: uwagi 100.txt (nazwa bez .log, .cbr i .edi).");
        const std::string where = WorkbooksBuilt
                                      ? "w arkuszu „Uwagi” pliku XLSX: zaznacz „arkusz XLSX”"
                                      : "w raporcie zestawnik-cli";
        // The last line is the summary, so n lines show n − 1 remarks and leave 75 − (n − 1) = 75
        // − n + 1. With 31 lines, 30 remarks are shown and the summary speaks of 45 more.
        EXPECT_EQ(lines.back().toStdString(), "… i " + std::to_string(75 - lines.size() + 1) +
                                                  " dalszych uwag (wszystkie " + where + ").");
        for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
            if (button->text() == "Pokaż szczegóły...") {
                button->click();
            }
        }
        // Lets the box lay itself out anew with its details open; measured earlier, it could still
        // have its old height.
        QApplication::processEvents();
        // frameGeometry() includes the title bar and borders, so these have to fit on the screen
        // too.
        EXPECT_TRUE(box.screen()->availableGeometry().contains(box.frameGeometry()))
            << box.frameGeometry().height();
        QTest::keyClick(&box, Qt::Key_Escape);
        // If Esc failed, the box is closed here in another way, after the failure is noted.
        // Otherwise the run would wait for it without end.
        if (box.isVisible()) {
            ADD_FAILURE() << "Esc did not close the box";
            box.done(QDialog::Accepted);
        }
    });

    StartAndWait();

    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TWindowsTest, AListThatNoProgramOpensIsNamedInAnErrorBox) {
    // The completion box is real; the box that follows is recorded.
    TMessageBoxFunction recorder = ReplaceMessageBox(nullptr);
    Disk.Write("q1aa.log", FirstLog);
    Main->chooseButton->click();
    Chooser->chooseButton->click();
    // As on a desktop without xdg-utils: no program to open the list can be found.
    const TTempFolder noPrograms;
    // PATH belongs to the whole process, so it is kept here and put back after the run for the
    // tests that follow.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(noPrograms.Path().string()));
    bool seen = false;
    WhenABoxShows([&](QMessageBox& shown) {
        QMessageBox* box = &shown;
        seen = true;
        // Put back before the button is pressed: the error box comes from that click, and a second
        // real box would wait for somebody to close it.
        ReplaceMessageBox(recorder);
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            if (button->text() == "Otwórz listę") {
                button->click();
            }
        }
    });

    StartAndWait();

    qputenv("PATH", path);
    EXPECT_TRUE(seen);
    // Only the error box is here; the completion box was a real one and was not recorded.
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Icon, TBoxIcon::Error);
    EXPECT_EQ(Boxes[0].Title, "Zestawnik");
    EXPECT_EQ(Boxes[0].Text, "Nie można otworzyć pliku " + TodaysListFile(Disk.Path()).string() +
                                 ": system nie podał programu, który go otwiera. Lista jest "
                                 "zapisana; otworzy ją każdy edytor tekstu.");
}

TEST_F(TWindowsTest, KoniecAndTheCloseBoxEndTheProgram) {
    struct TCase {
        const char* Name;
        void (*End)(TMainWindow&, TFolderChooser&);
    };
    const TCase cases[] = {
        {"Koniec", [](TMainWindow& main, TFolderChooser&) { main.endButton->click(); }},
        {"Koniec with the chooser open",
         [](TMainWindow& main, TFolderChooser&) {
             // Opened through its button, as the user would, so the program has to end although a
             // second window is up.
             main.chooseButton->click();
             main.endButton->click();
         }},
        {"close box with the chooser open",
         [](TMainWindow& main, TFolderChooser& chooser) {
             chooser.show();
             main.close();
         }},
    };
    for (const auto& [name, end] : cases) {
        SCOPED_TRACE(name);
        // The pass before has closed the window, so each one shows it again.
        Main->show();
        RunUntilTheProgramEnds([&, end = end] { end(*Main, *Chooser); });
    }
}

#include "MainWindowTest.moc"

TEST_F(TWindowsTest, AFolderDroppedOnTheWindowIsTheSourceFolder) {
    std::filesystem::create_directory(Disk / "zawody ąę");
    // Plays a drag as Qt does: first the enter event, then the drop, but only if the enter was
    // accepted. Returns whether the drop was delivered, not whether the folder was taken.
    const auto drop = [this](const QList<QUrl>& urls) {
        QMimeData dropped;
        dropped.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(Main.get(), &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Main.get(), &event);
        return true;
    };
    // A space and Polish letters, which a URL encodes, so the path has to come back from it
    // unharmed.
    const QUrl folder = QUrl::fromLocalFile(PathText(Disk / "zawody ąę"));
    EXPECT_TRUE(drop({folder}));
    EXPECT_EQ(Main->folderEdit->text(), PathText(Disk / "zawody ąę"));
    EXPECT_TRUE(Boxes.empty());

    // Two at once are refused, as two folders on the command line are; a web address is not
    // taken at all.
    EXPECT_TRUE(drop({folder, QUrl::fromLocalFile(PathText(Disk.Path()))}));
    // The folder from the first drop is kept; the refusal only adds the error box.
    EXPECT_EQ(Main->folderEdit->text(), PathText(Disk / "zawody ąę"));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Icon, TBoxIcon::Error);
    // Refused at the enter event already, so no drop follows and the window has nothing to report.
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://example.org/log.cbr"))}));
}

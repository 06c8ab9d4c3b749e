// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsFixture.h"

#include "DirectoryListBox.h"
#include "ListFileName.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

TWindowsTest::TWindowsTest() {
    // Set before the windows exist, so that no box they raise can open for real and block the
    // test. The function holds `this`, so the destructor has to take it out again.
    ReplaceMessageBox([this](QWidget*, const TBox& box) {
        Boxes.push_back({box.Icon, box.Title.toStdString(), box.Text.toStdString(),
                         box.Details.toStdString(), box.FileToOpen.toStdString(), box.Send});
    });
    Main = std::make_unique<TMainWindow>(Form);
    Main->show();
    Chooser = new TFolderChooser(Browser, Main.get());
    Main->SetChooser(Chooser, &Browser);
}

TWindowsTest::~TWindowsTest() {
    ReplaceMessageBox(nullptr);
    // Reset by hand, because the members would otherwise be destroyed only after the check below.
    Main.reset();
    // No event loop runs here, so objects given to deleteLater() go only when their events are
    // sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

void TWindowsTest::StartAndWait() {
    Main->startButton->click();
    WaitForTheRun();
}

void TWindowsTest::WaitForTheRun() {
    QElapsedTimer waited;
    waited.start();
    while (Form.Running()) {
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_LT(waited.elapsed(), 30000) << "the run never ended";
        QTest::qWait(2);
    }
}

// Call it before the step that opens the box: a modal box blocks its caller, but its own event
// loop still fires this timer.
void TWindowsTest::WhenABoxShows(const std::function<void(QMessageBox& box)>& action) {
    auto* watch = new QTimer(Main.get());
    QObject::connect(watch, &QTimer::timeout, [watch, action] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Stopped before the action, which may run events itself and would otherwise be
            // started again by the next tick.
            watch->stop();
            watch->deleteLater();
            action(*box);
        }
    });
    watch->start(5);
}

void TWindowsTest::OpenFolder(const QString& text) {
    QListWidget& list = *Chooser->folderList;
    const auto found = list.findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    const QPoint where = list.visualItemRect(found.front()).center();
    // QTest's double-click alone lacks the press a real one starts with, which the list needs
    // to know which item is double-clicked.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, where);
}

void TWindowsTest::RunUntilTheProgramEnds(const std::function<void()>& end) {
    // Fires once exec() is running; a quit asked for before that would be lost.
    QTimer::singleShot(0, end);
    // Only a program that never ends meets this.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(1); });
    watchdog.start(30000);
    EXPECT_EQ(QApplication::exec(), 0);
}

std::vector<std::string> TWindowsTest::ItemTexts(const QListWidget& list) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.count(); ++row) {
        texts.push_back(list.item(row)->text().toStdString());
    }
    return texts;
}

std::filesystem::path TodaysListFile(const std::filesystem::path& folder) {
    return folder / ListFileName(TodayShortDate());
}

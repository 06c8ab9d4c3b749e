// SPDX-License-Identifier: GPL-3.0-or-later

// zestawnik-screenshots OUTPUT EXAMPLES: pictures of the program's windows for the guide, drawn
// by the windows' own code (offscreen unless QT_QPA_PLATFORM says otherwise) on a copy of the
// example logs, in the order a user meets them.
#include "Application.h"
#include "BuiltInWorkbook.h"
#include "FolderBrowser.h"
#include "FolderChooser.h"
#include "MainForm.h"
#include "MainWindow.h"
#include "MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

void Save(QWidget& window, const fs::path& file) {
    QApplication::processEvents();
    if (!window.grab().save(QString::fromStdString(file.string()), "PNG")) {
        std::fprintf(stderr, "zestawnik-screenshots: nie można zapisać %s\n", file.c_str());
        std::exit(1);
    }
    std::printf("%s\n", file.c_str());
}

// Draws the box the click shows (once the run it starts has ended), and again with its details
// open when it has them, then closes it.
void SaveBoxOf(const TMainForm& form, QPushButton& button, const fs::path& file,
               const fs::path& detailsFile = {}) {
    const TMessageBoxFunction real = ReplaceMessageBox(nullptr);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        timer.stop();
        Save(*box, file);
        if (!detailsFile.empty()) {
            // The box's own details button, known by its text only.
            for (QPushButton* shown : box->findChildren<QPushButton*>()) {
                if (shown->text() == QMessageBox::tr("Show Details...")) {
                    shown->click();
                }
            }
            Save(*box, detailsFile);
        }
        // As OK would: a box with more buttons than OK takes no close.
        box->done(QDialog::Accepted);
    });
    timer.start(10);
    button.click();
    while (form.Running()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    ReplaceMessageBox(real);
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const auto application = MakeApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zestawnik"));
    if (argc != 3) {
        std::fprintf(stderr, "Użycie: zestawnik-screenshots KATALOG_OBRAZÓW KATALOG_PRZYKŁADÓW\n");
        return 2;
    }
    const fs::path output = argv[1];
    // A folder named as an organiser would name it, so that the pictures show no random name.
    const fs::path base = fs::temp_directory_path() / "zestawnik-obrazy";
    const fs::path logs = base / "Zawody 2026";
    fs::remove_all(base);
    fs::create_directories(logs);
    // The logs of one contest: a folder of examples within (the VHF one) is not part of it.
    for (const auto& entry : fs::directory_iterator(argv[2])) {
        if (entry.is_regular_file()) {
            fs::copy_file(entry.path(), logs / entry.path().filename());
        }
    }
    fs::create_directories(output);

    TMainForm form(BuiltInWorkbook());
    TFolderBrowser browser(form, {"/"}, logs);
    TMainWindow mainWindow(form);
    mainWindow.show();
    auto* chooser = new TFolderChooser(browser, &mainWindow);
    mainWindow.SetChooser(chooser, &browser);
    Save(mainWindow, output / "1-okno-glowne.png");

    SaveBoxOf(form, *mainWindow.startButton, output / "2-brak-katalogu.png");

    mainWindow.chooseButton->click();
    Save(*chooser, output / "3-wybor-folderu.png");
    chooser->chooseButton->click();
    for (QCheckBox* box : {mainWindow.qsoCountBox, mainWindow.pointsBox, mainWindow.nameBox,
                           mainWindow.workbookBox}) {
        box->click();
    }
    Save(mainWindow, output / "4-katalog-i-kolumny.png");

    SaveBoxOf(form, *mainWindow.startButton, output / "5-komunikat.png", output / "6-uwagi.png");

    // A run that fails: a folder where the list has to go.
    for (const auto& entry : fs::directory_iterator(logs)) {
        if (entry.path().filename().string().starts_with("zestawnik ")) {
            fs::remove(entry.path());
            fs::create_directory(entry.path());
        }
    }
    SaveBoxOf(form, *mainWindow.startButton, output / "7-blad.png");

    fs::remove_all(base);
    return 0;
}

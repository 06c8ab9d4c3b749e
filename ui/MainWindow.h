// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <memory>
#include <string_view>

class QCheckBox;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TBarProgress;
class TFolderBrowser;
class TMainForm;
class TSendWindow;
struct TMailing;

// The main window: draws the main form (the source folder, the options that decide the list's
// columns, "Start" and "Koniec") and forwards what the user does to it. A folder dropped on it
// opens as one named on the command line does. While a run goes on, the window is drawn and
// answers; "Start" is disabled, and "Koniec" or the close box end the program once the run has
// stopped.
class TMainWindow : public QWidget {
public:
    explicit TMainWindow(TMainForm& form, QWidget* parent = nullptr);
    ~TMainWindow() override;
    TMainWindow(const TMainWindow&) = delete;
    TMainWindow& operator=(const TMainWindow&) = delete;

    // The folder chooser that "Wybierz" shows, and the browser it draws, which reads its folder
    // again after a run.
    void SetChooser(QWidget* chooser, TFolderBrowser* browser);
    // "Wyślij raporty…" of the completion box: the window that sends the reports, modal over
    // this one.
    TSendWindow* OpenSending(const TMailing& mailing);

    QLabel* folderLabel;
    QLabel* versionLabel;
    QLineEdit* folderEdit;
    QPushButton* chooseButton;
    QGroupBox* contentsGroup;
    QCheckBox* callSignBox;
    QCheckBox* categoryBox;
    QGroupBox* categoryGroup;
    QRadioButton* wholeCategoryButton;
    QRadioButton* firstLetterButton;
    QCheckBox* qsoCountBox;
    QCheckBox* pointsBox;
    QCheckBox* emailBox;
    QCheckBox* operatorsBox;
    QCheckBox* nameBox;
    QCheckBox* addressBox;
    QCheckBox* addressAsWholeBox;
    QCheckBox* cabrillo3Box;
    QCheckBox* workbookBox;
    QCheckBox* utf8Box;
    QCheckBox* qsoCheckBox;
    QPushButton* startButton;
    QPushButton* endButton;
    QProgressBar* progressBar;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Makes the controls of the main window's table, each in its parent, in its tab order.
    void DrawControls();
    template <typename TControl> TControl* Control(std::string_view role) const {
        return findChild<TControl*>(
            QString::fromLatin1(role.data(), static_cast<qsizetype>(role.size())));
    }
    void Draw();
    void ShowChooser();
    void Start();
    // On the window's thread once the run has ended: its box, and the end of the program when
    // "Koniec" came meanwhile.
    void RunEnded();
    void End();

    TMainForm& Form;
    std::unique_ptr<TBarProgress> Progress;
    QWidget* Chooser = nullptr;
    TFolderBrowser* Browser = nullptr;
};

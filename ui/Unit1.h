// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <filesystem>

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TForm2;
class TWindowSettings;

// The main window: the source folder, the options that decide the list's columns, "Start" and
// "Koniec".
class TForm1 : public QWidget {
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The folder chooser that "Wybierz" opens.
    void SetChooser(TForm2* chooser) { Chooser = chooser; }
    // Where the window keeps its choices when a run starts and when the program ends; without
    // settings it keeps nothing.
    void SetSettings(TWindowSettings* settings) { Settings = settings; }
    // Shows the folder in Edit1; the next run reads it.
    void SetSourceFolder(const std::filesystem::path& folder);
    const std::filesystem::path& SourceFolder() const { return Folder; }

    void FormCreate();
    void Button4Click();
    void Button1Click();
    void CheckBox5Click();
    void Button2Click();
    void FormClose();

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QPushButton* Button4;
    QGroupBox* GroupBox1;
    QCheckBox* CheckBox11;
    QCheckBox* CheckBox1;
    QGroupBox* GroupBox2;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QCheckBox* CheckBox10;
    QCheckBox* CheckBox7;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox8;
    QCheckBox* CheckBox12;
    QCheckBox* CheckBox13;
    QCheckBox* CheckBox14;
    QPushButton* Button1;
    QPushButton* Button2;
    QProgressBar* ProgressBar1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SaveSettings();

    TForm2* Chooser = nullptr;
    TWindowSettings* Settings = nullptr;
    std::filesystem::path Folder;
};

// The program's main window, made by the start-up.
extern TForm1* Form1;

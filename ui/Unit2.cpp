// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit2.h"

#include "DirectoryListBox.h"
#include "DriveComboBox.h"
#include "Drives.h"
#include "FileListBox.h"
#include "UiPlatform.h"
#include "Unit1.h"
#include "WindowFont.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QShowEvent>

#include <utility>

TForm2* Form2 = nullptr;

namespace {

// The chooser was laid out at 11 px, larger than the main window's 8 px of the same family, and
// its controls' sizes are made for it.
constexpr int FontPixels = 11;

std::filesystem::path WorkingFolder() {
    std::error_code reason;
    std::filesystem::path folder = std::filesystem::current_path(reason);
    // A working folder that was removed under the program leaves only the root to start from.
    return reason ? std::filesystem::path("/") : folder;
}

template <typename TControl> TControl* Named(TControl* control, const char* name, QRect geometry) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

} // namespace

TForm2::TForm2(TForm1* mainWindow)
    : TForm2(mainWindow, MachineDrives(),
             mainWindow == nullptr || mainWindow->SourceFolder().empty()
                 ? WorkingFolder()
                 : mainWindow->SourceFolder()) {}

TForm2::TForm2(TForm1* mainWindow, std::vector<std::filesystem::path> drives,
               const std::filesystem::path& startFolder)
    // A window of its own, owned by the main window so that both go together.
    : QWidget(mainWindow, Qt::Window), MainWindow(mainWindow) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Wybór folderu"));
    setFixedSize(351, 232);
    move(352, 241);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    const std::filesystem::path drive = DriveOf(startFolder, drives);
    DirectoryListBox1 = Named(new TDirectoryListBox(drive, startFolder, this), "DirectoryListBox1",
                              {8, 8, 169, 193});
    DriveComboBox2 =
        Named(new TDriveComboBox(std::move(drives), this), "DriveComboBox2", {8, 208, 169, 19});
    DriveComboBox2->SetDrive(DirectoryListBox1->Drive());
    Button1 =
        Named(new QPushButton(QStringLiteral("Wybierz"), this), "Button1", {184, 200, 75, 25});
    Button2 = Named(new QPushButton(QStringLiteral("Anuluj"), this), "Button2", {272, 200, 75, 25});
    FileListBox1 = Named(new TFileListBox(this), "FileListBox1", {184, 8, 161, 185});
    FileListBox1->SetDirectory(DirectoryListBox1->Directory());

    UseFont(*this, QStringLiteral("MS Sans Serif"), FontPixels, FontPixels);

    QWidget::setTabOrder(DirectoryListBox1, DriveComboBox2);
    QWidget::setTabOrder(DriveComboBox2, Button1);
    QWidget::setTabOrder(Button1, Button2);
    QWidget::setTabOrder(Button2, FileListBox1);
    DirectoryListBox1->setFocus();

    connect(DirectoryListBox1, &TDirectoryListBox::DirectoryChanged, this,
            &TForm2::DirectoryListBox1Change);
    connect(DriveComboBox2, &QComboBox::currentIndexChanged, this, &TForm2::DriveComboBox2Change);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    FormCreate();
}

void TForm2::OpenFolder(const std::filesystem::path& folder) {
    const std::filesystem::path drive = DriveOf(folder, DriveComboBox2->DriveList());
    DriveComboBox2->SetDrive(drive);
    DirectoryListBox1->SetDrive(drive);
    DirectoryListBox1->SetDirectory(folder);
}

void TForm2::RefreshFileList(const std::filesystem::path& folder) {
    if (FileListBox1->Directory() == folder) {
        FileListBox1->Update();
    }
}

void TForm2::FormCreate() {}

void TForm2::DirectoryListBox1Change() {
    FileListBox1->SetDirectory(DirectoryListBox1->Directory());
}

void TForm2::DriveComboBox2Change() {
    const std::filesystem::path drive = DriveComboBox2->Drive();
    if (drive.empty()) {
        return;
    }
    DirectoryListBox1->SetDrive(drive);
    DirectoryListBox1->Update();
    FileListBox1->SetDirectory(DirectoryListBox1->Directory());
}

void TForm2::Button1Click() {
    MainWindow->SetSourceFolder(DirectoryListBox1->Directory());
    hide();
}

void TForm2::Button2Click() {
    hide();
}

void TForm2::FormClose() {
    hide();
}

void TForm2::closeEvent(QCloseEvent* event) {
    FormClose();
    // Closing only hides this window; it stays for the next "Wybierz".
    event->accept();
}

void TForm2::showEvent(QShowEvent* event) {
    // The same folder as when the chooser was hidden, but what is on the disk now: logs may have
    // been copied in meanwhile.
    if (!event->spontaneous()) {
        DirectoryListBox1->Update();
        FileListBox1->Update();
    }
    QWidget::showEvent(event);
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderChooser.h"

#include "DirectoryListBox.h"
#include "FileListBox.h"
#include "FolderBrowser.h"
#include "UiPlatform.h"
#include "WindowFont.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

namespace {

// The chooser was laid out at 11 px, larger than the main window's 8 px of the same family, and
// its controls' sizes are made for it.
constexpr int FontPixels = 11;

template <typename TControl> TControl* Named(TControl* control, const char* name, QRect geometry) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

} // namespace

TFolderChooser::TFolderChooser(TFolderBrowser& browser, QWidget* mainWindow)
    // A window of its own, owned by the main window so that both go together.
    : QWidget(mainWindow, Qt::Window), Browser(browser) {
    setObjectName(QStringLiteral("folderChooser"));
    setWindowTitle(QStringLiteral("Wybór folderu"));
    // Modal over the main window: its boxes take no click while the chooser shows.
    setWindowModality(Qt::WindowModal);
    setFixedSize(351, 232);
    move(352, 241);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    folderList = Named(new TDirectoryListBox(this), "folderList", {8, 8, 169, 193});
    driveBox = Named(new QComboBox(this), "driveBox", {8, 208, 169, 19});
    for (const auto& drive : Browser.Drives()) {
        driveBox->addItem(PathText(drive));
    }
    chooseButton =
        Named(new QPushButton(QStringLiteral("Wybierz"), this), "chooseButton", {184, 200, 75, 25});
    cancelButton =
        Named(new QPushButton(QStringLiteral("Anuluj"), this), "cancelButton", {272, 200, 75, 25});
    fileList = Named(new TFileListBox(this), "fileList", {184, 8, 161, 185});
    Draw();

    UseFont(*this, QStringLiteral("MS Sans Serif"), FontPixels, FontPixels);

    QWidget::setTabOrder(folderList, driveBox);
    QWidget::setTabOrder(driveBox, chooseButton);
    QWidget::setTabOrder(chooseButton, cancelButton);
    QWidget::setTabOrder(cancelButton, fileList);
    folderList->setFocus();

    connect(folderList, &TDirectoryListBox::ItemOpened, this,
            [this](int row) { Browser.OpenItem(static_cast<std::size_t>(row)); });
    connect(driveBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { Browser.SelectDrive(index); });
    connect(chooseButton, &QPushButton::clicked, this, [this] {
        Browser.Choose();
        hide();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::hide);
    Browser.Changed = [this] { Draw(); };
}

TFolderChooser::~TFolderChooser() {
    Browser.Changed = nullptr;
}

void TFolderChooser::Draw() {
    folderList->SetItems(Browser.Items(), Browser.CurrentItem());
    {
        // Drawn, not chosen: only the user's choice of a drive goes to the browser.
        const QSignalBlocker drawing(driveBox);
        driveBox->setCurrentIndex(Browser.DriveIndex());
    }
    fileList->SetNames(Browser.FileNames());
}

void TFolderChooser::closeEvent(QCloseEvent* event) {
    // Closing only hides this window, as "Anuluj" does; it stays for the next "Wybierz".
    hide();
    event->accept();
}

void TFolderChooser::showEvent(QShowEvent* event) {
    // The same folder as when the chooser was hidden, but what is on the disk now: logs may have
    // been copied in meanwhile.
    if (!event->spontaneous()) {
        Browser.Reread();
    }
    QWidget::showEvent(event);
}
